// Runs actions together; it lasts as long as the longest.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/IntervalAction.h"
#include "engine/Ref.h"

namespace mv {

// Runs its actions together; it lasts as long as the longest.
class Parallel : public IntervalAction {
public:
    static Parallel* create(std::initializer_list<IntervalAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Parallel(float duration, std::initializer_list<IntervalAction*> actions);
    std::vector<Ref<IntervalAction>> actions_;
};

}  // namespace mv
