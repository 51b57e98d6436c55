// Speeds up to the middle and slows down after it, with the power `rate`.
#include "engine/EaseInOut.h"

#include "engine/EaseCurves.h"

namespace mv {

EaseInOut* EaseInOut::create(IntervalAction* action, float rate) {
    return adopt(new EaseInOut(action, rate), true);
}

float EaseInOut::ease(float t) const {
    return ease::inOut(t, rate_);
}

}  // namespace mv
