// Overshoots the end and swings into it; `period` is one swing's length, as a share of the duration.
#pragma once

#include "engine/EaseAction.h"

namespace mv {

class EaseElasticOut : public EaseAction {
public:
    static EaseElasticOut* create(IntervalAction* action, float period = 0.3f);

private:
    EaseElasticOut(IntervalAction* action, float period) : EaseAction(action), period_(period) {}
    [[nodiscard]] float ease(float t) const override;
    float period_;
};

}  // namespace mv
