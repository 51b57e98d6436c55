// The timing of a held button.
#include "clocks/HoldRepeat.h"

void HoldRepeat::press() {
    holding_ = true;
    repeatTimer_ += kFirstDelay;
}

void HoldRepeat::release() {
    holding_ = false;
    repeatTimer_ = 0.0f;
}

bool HoldRepeat::update(float dt) {
    if (!holding_) {
        return false;
    }
    repeatTimer_ -= dt;
    if (repeatTimer_ > 0.0f) {
        return false;
    }
    repeatTimer_ += kInterval;
    return true;
}
