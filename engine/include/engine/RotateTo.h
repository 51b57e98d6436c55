// Turns a node to an angle.
#pragma once

#include "engine/IntervalAction.h"

namespace mv {

// Turns to an angle (degrees, clockwise) the short way round, ending on exactly that angle.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float start_ = 0.0f;
    float delta_ = 0.0f;
    float end_;
};

}  // namespace mv
