// Focus orders.
#include "engine/FocusOrder.h"

namespace mv {

FocusOrder* FocusOrder::create() {
    return adopt(new FocusOrder(), true);
}

}  // namespace mv
