// Fades a node in, to opaque.
#include "engine/FadeIn.h"

namespace mv {

FadeIn* FadeIn::create(float duration) {
    return adopt(new FadeIn(duration, 255), true);
}

}  // namespace mv
