// The wrapped action follows, with the eased time.
#include "engine/EaseAction.h"

namespace mv {

// Runs another action over that action's own duration, passing start and stop on to it and bending
// the time of each update through a curve. The wrapped action must not be null, as its duration is
// read on construction.
EaseAction* EaseAction::create(IntervalAction* action, Curve curve, float shape) {
    return adopt(new EaseAction(action, curve, shape), true);
}

EaseAction::EaseAction(IntervalAction* inner, Curve curve, float shape)
    : IntervalAction(inner->getDuration()), inner_(inner), curve_(curve), shape_(shape) {}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    // The eased time can leave 0 to 1, as elasticOut does when it overshoots, so the wrapped
    // action must cope with that.
    inner_->update(curve_(t, shape_));
}

}  // namespace mv
