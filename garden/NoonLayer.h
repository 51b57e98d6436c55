// What the garden and the journal stand on: an opaque black layer over the visible size with the
// time-of-day background on it at noon, and the egg's clock that runs there.
#pragma once

#include "engine/ColorLayer.h"
#include "engine/Math.h"
#include "garden/EggTimer.h"

class DynamicBackground;

class NoonLayer : public mv::ColorLayer {
public:
    [[nodiscard]] DynamicBackground* getBackground() const { return background_; }

protected:
    // The layer and its background; false when either cannot be made.
    bool initOnNoonBackground();

    mv::Size visible_;
    EggTimer eggTimer_{EggTimer::Clock::Runs};
    DynamicBackground* background_ = nullptr;
};
