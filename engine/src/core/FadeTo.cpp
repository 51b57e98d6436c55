// Fades a node to an opacity.
#include "engine/FadeTo.h"

#include <cmath>

#include "engine/Node.h"

namespace mv {

// Moves the target's opacity in a straight line to end_. The starting value is read when the
// action starts, not when it is created.
FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return adopt(new FadeTo(duration, opacity), true);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        float opacity = start_ + (static_cast<float>(end_) - start_) * t;
        // An overshooting ease can pass the range: from 0 to 255, t 1.1 gives 280.5, which is held
        // at 255 before the narrowing cast.
        target->setOpacity(
            static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(opacity, 0.0f), 255.0f))));
    }
}

}  // namespace mv
