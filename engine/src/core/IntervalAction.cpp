// The base of actions over a duration: time from the frame clock turned into progress from 0 to 1.
#include "engine/IntervalAction.h"

#include <algorithm>

#include "engine/Assert.h"

namespace mv {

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
