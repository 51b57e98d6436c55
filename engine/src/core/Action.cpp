// The action bases.
#include "engine/Action.h"

#include <algorithm>

#include "engine/Assert.h"

namespace mv {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

IntervalAction::IntervalAction(float duration) : duration_(std::max(duration, 0.0f)) {
    MV_ASSERT(duration >= 0.0f, "an action cannot last a negative time");
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    if (duration_ <= 0.0f || elapsed_ + kEndTolerance >= duration_) {
        elapsed_ = std::max(elapsed_, duration_);
        update(1.0f);
        return;
    }
    update(elapsed_ / duration_);
}

}  // namespace mv
