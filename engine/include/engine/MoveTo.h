// Moves a node to a position.
#pragma once

#include "engine/IntervalAction.h"
#include "engine/Math.h"

namespace mv {

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Point position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Point end) : IntervalAction(duration), end_(end) {}
    // The constructor is given no node to read a position from, so this stays at (0, 0) until the
    // action has a target.
    Point start_{0.0f, 0.0f};
    Point end_;
};

}  // namespace mv
