// Waits: the gap between the steps of a sequence.
#include "engine/Wait.h"

#include "engine/Node.h"

namespace mv {

Wait* Wait::create(float duration) {
    return adopt(new Wait(duration), true);
}

}  // namespace mv
