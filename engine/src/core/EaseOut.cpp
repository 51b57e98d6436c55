// Starts fast and slows down: time raised to 1 / `rate`.
#include "engine/EaseOut.h"

#include "engine/EaseCurves.h"

namespace mv {

EaseOut* EaseOut::create(IntervalAction* action, float rate) {
    return adopt(new EaseOut(action, rate), true);
}

float EaseOut::ease(float t) const {
    return ease::out(t, rate_);
}

}  // namespace mv
