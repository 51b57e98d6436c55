// The sky of the time-of-day background: grows upward from the bowed horizon to the top of the screen.
#pragma once

#include "scenery/HorizonMesh.h"

class DynamicSky : public HorizonMesh {
public:
    static DynamicSky* create(mv::Point horizon);

private:
    DynamicSky() = default;
    [[nodiscard]] std::array<Band, kBands> layBands(float horizonY, float visibleHeight) const override;
};
