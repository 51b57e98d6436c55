// Fades a node to an opacity.
#pragma once

#include <cstdint>

#include "engine/IntervalAction.h"

namespace mv {

// Fades the node's own opacity (which cascades) from where it is to the given value.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

private:
    float start_ = 0.0f;
    std::uint8_t end_;
};

}  // namespace mv
