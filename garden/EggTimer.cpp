// The scenes' egg steps.
#include "garden/EggTimer.h"

#include "garden/DynamicBackground.h"

bool EggTimer::update(float dt, DynamicBackground& background) {
    gathered_ += dt;
    // At most one step is taken per call. Subtracting it keeps the remainder: a 0.25 s frame
    // leaves 0.15 s.
    if (gathered_ <= kStepSeconds) {
        return false;
    }
    if (clock_ == Clock::Runs) {
        background.add(0, 1);
    }
    background.updateEgg();
    gathered_ -= kStepSeconds;
    return true;
}
