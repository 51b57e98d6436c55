// Moves a node to a position.
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace mv {

// Each update sets the position from the start captured in startWithTarget, so other changes to
// the node's position meanwhile are overwritten.
MoveTo* MoveTo::create(float duration, Point position) {
    return adopt(new MoveTo(duration, position), true);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(start_ + (end_ - start_) * t);
    }
}

}  // namespace mv
