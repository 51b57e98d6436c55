// Runs the action it wraps over the same duration, with its time reshaped by an easing curve.
#pragma once

#include "engine/IntervalAction.h"
#include "engine/Ref.h"

namespace mv {

class EaseAction : public IntervalAction {
public:
    // A curve of t in 0..1 and one value that shapes it (a rate, a period; some curves take none).
    using Curve = float (*)(float t, float shape);

    static EaseAction* create(IntervalAction* action, Curve curve, float shape);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    EaseAction(IntervalAction* inner, Curve curve, float shape);

    Ref<IntervalAction> inner_;
    Curve curve_;
    float shape_;
};

}  // namespace mv
