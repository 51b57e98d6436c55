// Touch listeners.
#include "engine/TouchListener.h"

namespace mv {

TouchListener* TouchListener::create() {
    return adopt(new TouchListener(), true);
}

}  // namespace mv
