// Calls a function at its moment in a sequence.
#pragma once

#include <functional>

#include "engine/IntervalAction.h"

namespace mv {

// Calls a function once, at its moment in a sequence.
class CallFunc : public IntervalAction {
public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function)
        : IntervalAction(0.0f), function_(std::move(function)) {}
    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace mv
