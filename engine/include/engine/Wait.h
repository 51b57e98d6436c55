// Waits: the gap between the steps of a sequence.
#pragma once

#include "engine/IntervalAction.h"

namespace mv {

class Wait : public IntervalAction {
public:
    static Wait* create(float duration);
    void update(float) override {}

private:
    using IntervalAction::IntervalAction;
};

}  // namespace mv
