// Speeds up to the middle and slows down after it, with the power `rate`.
#pragma once

#include "engine/EaseAction.h"

namespace mv {

class EaseInOut : public EaseAction {
public:
    static EaseInOut* create(IntervalAction* action, float rate);

private:
    EaseInOut(IntervalAction* action, float rate) : EaseAction(action), rate_(rate) {}
    [[nodiscard]] float ease(float t) const override;
    float rate_;
};

}  // namespace mv
