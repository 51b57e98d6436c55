// The named eases: each one the ease action with its curve.
#include "engine/Ease.h"

#include "engine/EaseCurves.h"

namespace mv {

// Pairs each curve with the number that shapes it, a rate or a period, and hands both to
// EaseAction, which calls the curve on every update.
EaseAction* easeIn(IntervalAction* action, float rate) {
    return EaseAction::create(action, ease::in, rate);
}

EaseAction* easeOut(IntervalAction* action, float rate) {
    return EaseAction::create(action, ease::out, rate);
}

EaseAction* easeInOut(IntervalAction* action, float rate) {
    return EaseAction::create(action, ease::inOut, rate);
}

EaseAction* easeElasticOut(IntervalAction* action, float period) {
    return EaseAction::create(action, ease::elasticOut, period);
}

EaseAction* easeBounceOut(IntervalAction* action) {
    // The bounce has no shape, so the lambda drops the second argument to fit the curve's
    // signature.
    return EaseAction::create(
        action, [](float t, float) { return ease::bounceOut(t); }, 0.0f);
}

}  // namespace mv
