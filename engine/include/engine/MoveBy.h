// Moves a node by an offset.
#pragma once

#include "engine/IntervalAction.h"
#include "engine/Math.h"

namespace mv {

// Moves by an offset. Several moves by run together on one node add up (each applies only its own
// change since the last frame), so a vertical and a horizontal move can run in parallel.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Point delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, Point delta) : IntervalAction(duration), delta_(delta) {}
    Point delta_;
    float lastT_ = 0.0f;
};

}  // namespace mv
