// Runs an action over and over until stopped.
#include "engine/RepeatForever.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"

namespace mv {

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
        float overshoot = action_->getElapsed() - action_->getDuration();
        action_->startWithTarget(getTarget());
        if (action_->getDuration() <= 0.0f || overshoot <= 0.0f) {
            break;
        }
        action_->step(overshoot);
    }
}

}  // namespace mv
