// Turns a node to an angle.
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace mv {

RotateTo* RotateTo::create(float duration, float degrees) {
    return adopt(new RotateTo(duration, degrees), true);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    delta_ = std::remainder(end_ - start_, 360.0f);  // the short way: -180..180
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t);
    }
}

}  // namespace mv
