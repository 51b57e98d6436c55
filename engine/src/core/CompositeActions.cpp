// Sequence, parallel group and repeats. Children are driven by update(t) from the composite's own
// time, so time that overshoots one child's end flows into the next within the same frame.
#include "engine/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"

namespace mv {

namespace {

// Builds larger actions out of smaller ones by holding references to the children and passing on
// starts, stops and progress. Sequence, Parallel and Repeat fix their duration from the children
// at creation, turn t back into seconds and hand each child its own fraction. RepeatForever has no
// end to measure against and steps its child by dt instead. A child's update may stop the whole
// composite, so the loops check getTarget() before they go on to another child or round.
constexpr double kEndTolerance = 1e-5;

float totalDuration(const std::vector<IntervalAction*>& actions) {
    float total = 0.0f;
    for (const IntervalAction* action : actions) {
        MV_ASSERT(action != nullptr, "a null action in a sequence");
        total += action->getDuration();
    }
    return total;
}

// The group lasts as long as its longest child: 1 s beside 3 s makes 3 s. An empty group lasts 0.
float longestDuration(std::initializer_list<IntervalAction*> actions) {
    float longest = 0.0f;
    for (const IntervalAction* action : actions) {
        MV_ASSERT(action != nullptr, "a null action in a parallel group");
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

}  // namespace

// [SECTION] Sequence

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
        // Each child begins where the ones before it end: durations of 1, 2 and 0.5 start at 0, 1
        // and 3.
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
    // Only the current child can be running: earlier ones were stopped as they finished, and later
    // ones have not been started.
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    IntervalAction::stop();
}

// Moves forward only: an ease that swings back in time does not rerun finished children.
void Sequence::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    // One call may finish several children. With children of 1 s and 2 s, a jump to t 0.5 means
    // 1.5 s: the first gets its final update and is stopped, then the second starts and is updated
    // to (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size() && getTarget()) {
        IntervalAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(getTarget());
            currentStarted_ = true;
        }
        double end = startTimes_[current_] + action.getDuration();
        // The tolerance ends a child whose time falls just short through rounding, instead of
        // leaving it for another frame. At t 1 the remaining children are all finished, whatever
        // the sums say.
        if (t < 1.0f && now + kEndTolerance < end) {
            action.update(static_cast<float>((now - startTimes_[current_]) / action.getDuration()));
            return;
        }
        action.update(1.0f);
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

// [SECTION] Parallel

Parallel* Parallel::create(std::initializer_list<IntervalAction*> actions) {
    return adopt(new Parallel(longestDuration(actions), actions), true);
}

Parallel::Parallel(float duration, std::initializer_list<IntervalAction*> actions)
    : IntervalAction(duration), actions_(actions.begin(), actions.end()) {}

void Parallel::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (const Ref<IntervalAction>& action : actions_) {
        // All children start together, so each reads its starting values before any of them has
        // changed the node.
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
        if (!getTarget()) {
            return;
        }
        float duration = action->getDuration();
        // A child shorter than the group keeps receiving 1 until the group ends. With children of
        // 1 s and 3 s at t 0.5, now is 1.5: the first gets 1 and the second 0.5. A child of no
        // length counts as ended, which also avoids dividing by zero.
        bool ended = t >= 1.0f || duration <= 0.0f || now + kEndTolerance >= duration;
        action->update(ended ? 1.0f : static_cast<float>(now / duration));
    }
}

// [SECTION] Repeat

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
    // Rounds that should be complete by now. A child of 0.5 s repeated 4 times lasts 2 s; at t
    // 0.6, now is 1.2 and two rounds are complete. A child of no length finishes all its rounds in
    // one update, without the division.
    int reached = t >= 1.0f || each <= 0.0
                      ? times_
                      : std::min(times_, static_cast<int>(std::floor((now + kEndTolerance) / each)));
    while (completed_ < reached && getTarget()) {
        action_->update(1.0f);
        ++completed_;
        // Every round but the last is followed by a new start, so the child reads its starting
        // values again.
        if (completed_ < times_) {
            action_->startWithTarget(getTarget());
        }
    }
    if (completed_ < times_ && getTarget()) {
        // The rest goes to the round in progress: at 1.2 s with two rounds of 0.5 s complete, the
        // child gets 0.2 / 0.5 = 0.4.
        action_->update(static_cast<float>((now - completed_ * each) / each));
    }
}

// [SECTION] RepeatForever

RepeatForever* RepeatForever::create(IntervalAction* action) {
    MV_ASSERT(action != nullptr, "repeat of null");
    return adopt(new RepeatForever(action), true);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    action_->step(dt);
    // Carry the overshoot into the next round; an empty action repeats once per frame.
    while (action_->isDone() && getTarget()) {
        // Taken before the restart, while the child still holds the time of the finished round. A
        // 0.5 s child that reached 0.7 s passes 0.2 s on; a longer frame may go through several
        // rounds here.
        float overshoot = action_->getElapsed() - action_->getDuration();
        action_->startWithTarget(getTarget());
        // A child of no length is done again after every step, so without this exit the loop would
        // not end.
        if (action_->getDuration() <= 0.0f || overshoot <= 0.0f) {
            break;
        }
        action_->step(overshoot);
    }
}

}  // namespace mv
