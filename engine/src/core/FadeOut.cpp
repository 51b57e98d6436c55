// Fades a node out, to transparent.
#include "engine/FadeOut.h"

namespace mv {

FadeOut* FadeOut::create(float duration) {
    return adopt(new FadeOut(duration, 0), true);
}

}  // namespace mv
