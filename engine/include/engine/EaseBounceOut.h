// Reaches the end and bounces back from it three times, lower each time.
#pragma once

#include "engine/EaseAction.h"

namespace mv {

class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(IntervalAction* action);

private:
    using EaseAction::EaseAction;
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace mv
