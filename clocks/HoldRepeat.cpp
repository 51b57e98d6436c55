// The timing of a held button.
#include "clocks/HoldRepeat.h"

namespace {
// Frame times summed in floating point leave the timer a few millionths of a second above zero when a
// step is due at the end of a frame (48 frames of 1/60 s against 0.8 s); within this slack the step
// comes in that frame instead of one frame late.
constexpr float kDueSlack = 1e-4f;
}  // namespace

void HoldRepeat::startHolding() {
    holding_ = true;
    repeatTimer_ += kFirstDelay;
}

void HoldRepeat::stopHolding() {
    holding_ = false;
    repeatTimer_ = 0.0f;
}

bool HoldRepeat::update(float dt) {
    if (!holding_) {
        return false;
    }
    repeatTimer_ -= dt;
    if (repeatTimer_ > kDueSlack) {
        return false;
    }
    repeatTimer_ += kInterval;
    return true;
}
