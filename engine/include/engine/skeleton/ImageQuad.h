// Where an atlas image lands: the four corners of a display's image in armature space, with texture
// coordinates, honouring the display's pivot and the region's trimming and rotation.
#pragma once

#include <array>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TextureAtlasData.h"

namespace mv::skeleton {

struct QuadCorner {
    float x = 0, y = 0;  // armature space, y down
    float u = 0, v = 0;  // texture coordinates, v down
};

// Corners in the order top-left, top-right, bottom-right, bottom-left of the upright image.
using ImageQuad = std::array<QuadCorner, 4>;

// `unitsPerPixel` maps texture pixels to armature units; `atlasWidth` and `atlasHeight` are the image's.
[[nodiscard]] ImageQuad placeImage(const Affine2D& displayWorld, const ImageDisplayData& display,
                                   const AtlasRegion& region, int atlasWidth, int atlasHeight,
                                   float unitsPerPixel);

}  // namespace mv::skeleton
