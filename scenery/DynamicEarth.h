// The ground of the time-of-day background: grows downward from the bowed horizon below the screen.
#pragma once

#include "scenery/HorizonMesh.h"

class DynamicEarth : public HorizonMesh {
public:
    static DynamicEarth* create(mv::Point horizon);

private:
    DynamicEarth() = default;
    [[nodiscard]] std::array<Band, kBands> layBands(float horizonY, float visibleHeight) const override;
};
