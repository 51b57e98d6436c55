// Runs an action a number of times, carrying time across the rounds.
#include "engine/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"

namespace mv {

// Maps the total fraction onto rounds of the inner action, restarting it between rounds.
Repeat* Repeat::create(IntervalAction* action, int times) {
    return adopt(new Repeat(action, times), true);
}

Repeat::Repeat(IntervalAction* action, int times)
    : IntervalAction(action->getDuration() * static_cast<float>(times)), action_(action), times_(times) {
    MV_ASSERT(times >= 1, "repeat at least once");
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    action_->startWithTarget(target);
}

void Repeat::stop() {
    action_->stop();
    IntervalAction::stop();
}

void Repeat::update(float t) {
    double each = action_->getDuration();
    double now = static_cast<double>(t) * getDuration();
    // With 3 rounds of 2 s, t 0.5 gives now 3 and reached 1; the running round then gets (3 - 2) /
    // 2 = 0.5. A zero-length action goes straight to times_, avoiding the division.
    int reached = t >= 1.0f || each <= 0.0
                      ? times_
                      : std::min(times_, static_cast<int>(std::floor((now + kEndTolerance) / each)));
    // A long frame still completes every round it passed, unless an update loses the target. The
    // last round is not restarted.
    while (completed_ < reached && getTarget()) {
        action_->update(1.0f);
        ++completed_;
        if (completed_ < times_) {
            action_->startWithTarget(getTarget());
        }
    }
    if (completed_ < times_ && getTarget()) {
        action_->update(static_cast<float>((now - completed_ * each) / each));
    }
}

}  // namespace mv
