// Runs actions one after another; time past the end of one flows into the next.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/IntervalAction.h"
#include "engine/Ref.h"

namespace mv {

class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<IntervalAction*> actions);
    static Sequence* create(const std::vector<IntervalAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(float duration, const std::vector<IntervalAction*>& actions);
    std::vector<Ref<IntervalAction>> actions_;
    std::vector<float> startTimes_;
    std::size_t current_ = 0;  // the first action not finished yet
    bool currentStarted_ = false;
};

}  // namespace mv
