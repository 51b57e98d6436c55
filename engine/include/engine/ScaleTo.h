// Scales a node to a factor.
#pragma once

#include "engine/IntervalAction.h"
#include "engine/Math.h"

namespace mv {

// Holds the end scale per axis, given at construction, so x and y may differ; the starting scale
// is no constructor argument and begins as 1.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, Vec2 end) : IntervalAction(duration), end_(end) {}
    Vec2 start_{1.0f};
    Vec2 end_;
};

}  // namespace mv
