// Runs actions one after another; time past the end of one flows into the next.
#include "engine/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"

namespace mv {

namespace {

float totalDuration(const std::vector<IntervalAction*>& actions) {
    float total = 0.0f;
    for (const IntervalAction* action : actions) {
        MV_ASSERT(action != nullptr, "a null action in a sequence");
        total += action->getDuration();
    }
    return total;
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<IntervalAction*> actions) {
    return create(std::vector<IntervalAction*>(actions));
}

Sequence* Sequence::create(const std::vector<IntervalAction*>& actions) {
    return adopt(new Sequence(totalDuration(actions), actions), true);
}

Sequence::Sequence(float duration, const std::vector<IntervalAction*>& actions) : IntervalAction(duration) {
    float start = 0.0f;
    for (IntervalAction* action : actions) {
        actions_.emplace_back(action);
        startTimes_.push_back(start);
        start += action->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    IntervalAction::stop();
}

// Moves forward only: an ease that swings back in time does not rerun finished children.
void Sequence::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    while (current_ < actions_.size() && getTarget()) {
        IntervalAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(getTarget());
            currentStarted_ = true;
        }
        double end = startTimes_[current_] + action.getDuration();
        if (t < 1.0f && now + kEndTolerance < end) {
            // A later child is reached once `now` is within the end tolerance of its start, so `now`
            // can sit a hair before it; curves such as an ease-out are not defined below zero.
            double local = now - startTimes_[current_];
            if (current_ > 0) {
                local = std::max(local, 0.0);
            }
            action.update(static_cast<float>(local / action.getDuration()));
            return;
        }
        action.update(1.0f);
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

}  // namespace mv
