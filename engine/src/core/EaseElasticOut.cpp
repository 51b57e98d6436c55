// Overshoots the end and swings into it; `period` is one swing's length, as a share of the duration.
#include "engine/EaseElasticOut.h"

#include "engine/EaseCurves.h"

namespace mv {

EaseElasticOut* EaseElasticOut::create(IntervalAction* action, float period) {
    return adopt(new EaseElasticOut(action, period), true);
}

float EaseElasticOut::ease(float t) const {
    return ease::elasticOut(t, period_);
}

}  // namespace mv
