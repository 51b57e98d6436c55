// The earth's bands: a 30-unit band under the horizon, then one reaching at least 200 lower, off screen.
#include "scenery/DynamicEarth.h"

#include <algorithm>

DynamicEarth* DynamicEarth::create(mv::Point horizon) {
    auto* earth = new DynamicEarth();
    const std::array<mv::Color4F, 3> day{
        {{0.6f, 1.0f, 0.0f, 1.0f}, {0.2f, 1.0f, 0.0f, 1.0f}, {0.2f, 0.5f, 0.0f, 1.0f}}};
    return mv::Object::adopt(earth, earth->initWithHorizon(horizon, day));
}

std::array<HorizonMesh::Band, HorizonMesh::kBands> DynamicEarth::layBands(float horizonY,
                                                                          float /*visibleHeight*/) const {
    const float upperBottom = horizonY - kRise;
    const float lowerHeight = std::max(200.0f, horizonY + kRise);
    return {{{upperBottom, kRise, 1, 0}, {upperBottom - lowerHeight, lowerHeight, 2, 1}}};
}
