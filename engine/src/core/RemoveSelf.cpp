// Removes its node at its moment in a sequence.
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace mv {

RemoveSelf* RemoveSelf::create() {
    return adopt(new RemoveSelf(), true);
}

void RemoveSelf::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    done_ = false;
}

void RemoveSelf::update(float t) {
    if (t >= 1.0f && !done_) {
        done_ = true;
        if (Node* target = getTarget()) {
            target->removeFromParent(true);
        }
    }
}

}  // namespace mv
