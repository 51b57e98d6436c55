// Starts slowly and speeds up: time raised to `rate`.
#include "engine/EaseIn.h"

#include "engine/EaseCurves.h"

namespace mv {

EaseIn* EaseIn::create(IntervalAction* action, float rate) {
    return adopt(new EaseIn(action, rate), true);
}

float EaseIn::ease(float t) const {
    return ease::in(t, rate_);
}

}  // namespace mv
