// Runs an action over and over until stopped.
#pragma once

#include "engine/IntervalAction.h"
#include "engine/Ref.h"

namespace mv {

class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }

private:
    explicit RepeatForever(IntervalAction* action) : action_(action) {}
    Ref<IntervalAction> action_;
};

}  // namespace mv
