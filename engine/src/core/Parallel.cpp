// Runs actions together; it lasts as long as the longest.
#include "engine/Parallel.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"

namespace mv {

namespace {

// Drives several interval actions on one target, turning the group's fraction into seconds and
// then into each member's own fraction.
float longestDuration(std::initializer_list<IntervalAction*> actions) {
    float longest = 0.0f;
    for (const IntervalAction* action : actions) {
        MV_ASSERT(action != nullptr, "a null action in a parallel group");
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

}  // namespace

Parallel* Parallel::create(std::initializer_list<IntervalAction*> actions) {
    return adopt(new Parallel(longestDuration(actions), actions), true);
}

Parallel::Parallel(float duration, std::initializer_list<IntervalAction*> actions)
    : IntervalAction(duration), actions_(actions.begin(), actions.end()) {}

void Parallel::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (const Ref<IntervalAction>& action : actions_) {
        action->startWithTarget(target);
    }
}

void Parallel::stop() {
    for (const Ref<IntervalAction>& action : actions_) {
        action->stop();
    }
    IntervalAction::stop();
}

void Parallel::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    for (const Ref<IntervalAction>& action : actions_) {
        // A member's update may end with the target gone, so it is checked again before each
        // member.
        if (!getTarget()) {
            return;
        }
        float duration = action->getDuration();
        // Finished members are held at 1, and the duration test also prevents a division by zero.
        // In a 2 s group at t 0.5, now is 1: a 0.5 s member gets 1 and a 2 s member gets 0.5.
        bool ended = t >= 1.0f || duration <= 0.0f || now + kEndTolerance >= duration;
        action->update(ended ? 1.0f : static_cast<float>(now / duration));
    }
}

}  // namespace mv
