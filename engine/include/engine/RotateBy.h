// Turns a node by an angle.
#pragma once

#include "engine/IntervalAction.h"

namespace mv {

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    float start_ = 0.0f;
    float delta_;
};

}  // namespace mv
