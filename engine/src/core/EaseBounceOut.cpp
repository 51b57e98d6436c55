// Reaches the end and bounces back from it three times, lower each time.
#include "engine/EaseBounceOut.h"

#include "engine/EaseCurves.h"

namespace mv {

EaseBounceOut* EaseBounceOut::create(IntervalAction* action) {
    return adopt(new EaseBounceOut(action), true);
}

float EaseBounceOut::ease(float t) const {
    return ease::bounceOut(t);
}

}  // namespace mv
