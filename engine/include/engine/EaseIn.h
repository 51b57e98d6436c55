// Starts slowly and speeds up: time raised to `rate`.
#pragma once

#include "engine/EaseAction.h"

namespace mv {

class EaseIn : public EaseAction {
public:
    static EaseIn* create(IntervalAction* action, float rate);

private:
    EaseIn(IntervalAction* action, float rate) : EaseAction(action), rate_(rate) {}
    [[nodiscard]] float ease(float t) const override;
    float rate_;
};

}  // namespace mv
