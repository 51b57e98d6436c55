// The sky's bands: a 30-unit band at the horizon, then one reaching at least 200 higher, to the top.
#include "scenery/DynamicSky.h"

#include <algorithm>

DynamicSky* DynamicSky::create(mv::Point horizon) {
    auto* sky = new DynamicSky();
    const std::array<mv::Color4F, 3> day{
        {{0.6f, 1.0f, 1.0f, 1.0f}, {0.6f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 1.0f}}};
    return mv::Object::adopt(sky, sky->initWithHorizon(horizon, day));
}

std::array<HorizonMesh::Band, HorizonMesh::kBands> DynamicSky::layBands(float horizonY,
                                                                        float visibleHeight) const {
    const float upperBottom = horizonY + kRise;
    return {{{horizonY, kRise, 0, 1}, {upperBottom, std::max(200.0f, visibleHeight - upperBottom), 1, 2}}};
}
