// Removes its node at its moment in a sequence.
#pragma once

#include "engine/IntervalAction.h"

namespace mv {

// Removes its target from the parent (with cleanup), at its moment in a sequence.
class RemoveSelf : public IntervalAction {
public:
    static RemoveSelf* create();
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RemoveSelf() : IntervalAction(0.0f) {}
    bool done_ = false;
};

}  // namespace mv
