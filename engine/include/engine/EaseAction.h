// The base of the eases: runs the action it wraps over the same duration with its time reshaped.
#pragma once

#include "engine/IntervalAction.h"
#include "engine/Ref.h"

namespace mv {

class EaseAction : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit EaseAction(IntervalAction* inner);
    [[nodiscard]] virtual float ease(float t) const = 0;

private:
    Ref<IntervalAction> inner_;
};

}  // namespace mv
