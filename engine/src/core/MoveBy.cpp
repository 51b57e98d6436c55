// Moves a node by an offset.
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace mv {

// Each update adds only the progress since the last one, so other movement of the node survives: t
// from 0.25 to 0.75 adds half of delta_.
MoveBy* MoveBy::create(float duration, Point delta) {
    return adopt(new MoveBy(duration, delta), true);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    lastT_ = 0.0f;
}

void MoveBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(target->getPosition() + delta_ * (t - lastT_));
        lastT_ = t;
    }
}

}  // namespace mv
