// Runs an action a number of times, carrying time across the rounds.
#pragma once

#include "engine/IntervalAction.h"
#include "engine/Ref.h"

namespace mv {

class Repeat : public IntervalAction {
public:
    static Repeat* create(IntervalAction* action, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(IntervalAction* action, int times);
    Ref<IntervalAction> action_;
    int times_;
    int completed_ = 0;
};

}  // namespace mv
