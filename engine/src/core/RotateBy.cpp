// Turns a node by an angle.
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace mv {

// Turns a node relative to its rotation at the start, computing each angle from that start so that
// rounding does not build up over frames.
RotateBy* RotateBy::create(float duration, float degrees) {
    return adopt(new RotateBy(duration, degrees), true);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(start_ + delta_ * t);
    }
}

}  // namespace mv
