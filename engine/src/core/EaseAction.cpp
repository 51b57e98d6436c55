// The base of the eases: the wrapped action follows, with the eased time.
#include "engine/EaseAction.h"

namespace mv {

EaseAction::EaseAction(IntervalAction* inner) : IntervalAction(inner->getDuration()), inner_(inner) {}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    inner_->update(ease(t));
}

}  // namespace mv
