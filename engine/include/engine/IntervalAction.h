// The base of the actions that last a while: moves, fades, waits, sequences and the like.
#pragma once

#include "engine/Action.h"

namespace mv {

// An action over a duration, driven by update(t) with t from 0 to 1. Time past the end of a frame's
// step is not lost: composite actions hand it on to what follows.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return elapsed_ >= duration_; }
    // `t` in 0..1 (eases may go beyond).
    virtual void update(float t) = 0;

    [[nodiscard]] float getDuration() const { return duration_; }
    [[nodiscard]] float getElapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration);
    // Frame times summed in floats miss exact ends by a few ulps; this much early counts as the end.
    static constexpr double kEndTolerance = 1e-5;

private:
    float duration_;
    float elapsed_ = 0.0f;
};

}  // namespace mv
