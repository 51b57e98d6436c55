// Starts fast and slows down: time raised to 1 / `rate`.
#pragma once

#include "engine/EaseAction.h"

namespace mv {

class EaseOut : public EaseAction {
public:
    static EaseOut* create(IntervalAction* action, float rate);

private:
    EaseOut(IntervalAction* action, float rate) : EaseAction(action), rate_(rate) {}
    [[nodiscard]] float ease(float t) const override;
    float rate_;
};

}  // namespace mv
