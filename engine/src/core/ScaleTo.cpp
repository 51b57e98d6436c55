// Scales a node to a factor.
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace mv {

// Moves both scale factors linearly from those found at the start to the given ones; from 1 to 3,
// t 0.25 gives 1.5.
ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return adopt(new ScaleTo(duration, {scaleX, scaleY}), true);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        Vec2 scale = start_ + (end_ - start_) * t;
        target->setScale(scale.x, scale.y);
    }
}

}  // namespace mv
