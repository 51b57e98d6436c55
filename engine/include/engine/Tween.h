// Hands an action's progress to a function, for what no node property carries: a clock's time, say.
#pragma once

#include <functional>

#include "engine/IntervalAction.h"

namespace mv {

// Calls `apply` with the progress, 0 at the start to 1 at the end (an ease may reshape it), at every
// step of its duration.
class Tween : public IntervalAction {
public:
    static Tween* create(float duration, std::function<void(float progress)> apply);
    void update(float t) override;

private:
    Tween(float duration, std::function<void(float)> apply)
        : IntervalAction(duration), apply_(std::move(apply)) {}
    std::function<void(float)> apply_;
};

}  // namespace mv
