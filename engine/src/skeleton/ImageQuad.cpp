// Image placement for slots.
#include "engine/skeleton/ImageQuad.h"

namespace mv::skeleton {

// Corners come back as top left, top right, bottom right, bottom left, an order
// ArmatureDisplay::queueQuads relies on when it builds its quads.
ImageQuad placeImage(const Affine2D& displayWorld, const ImageDisplayData& display, const AtlasRegion& region,
                     int atlasWidth, int atlasHeight, float unitsPerPixel) {
    const float width = static_cast<float>(region.uprightWidth()) * unitsPerPixel;
    const float height = static_cast<float>(region.uprightHeight()) * unitsPerPixel;
    float frameWidth = width, frameHeight = height, frameX = 0, frameY = 0;
    if (region.trimmed()) {
        frameWidth = static_cast<float>(region.frameWidth) * unitsPerPixel;
        frameHeight = static_cast<float>(region.frameHeight) * unitsPerPixel;
        frameX = static_cast<float>(region.frameX) * unitsPerPixel;
        frameY = static_cast<float>(region.frameY) * unitsPerPixel;
    }
    // The pivot is a fraction of the untrimmed frame, not of the trimmed region. With a frame 100
    // wide, pivotX 0.5 and frameX -10, left is -(50 - 10) = -40, ten units inside the frame's own
    // left edge at -50.
    const float left = -(display.pivotX * frameWidth + frameX);
    const float top = -(display.pivotY * frameHeight + frameY);

    // An unknown atlas size makes the texture coordinates 0 instead of dividing by zero.
    const float texelU = atlasWidth > 0 ? 1.0f / static_cast<float>(atlasWidth) : 0;
    const float texelV = atlasHeight > 0 ? 1.0f / static_cast<float>(atlasHeight) : 0;
    const auto rx = static_cast<float>(region.x), ry = static_cast<float>(region.y);
    const auto rw = static_cast<float>(region.width), rh = static_cast<float>(region.height);

    ImageQuad quad;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const float s = corners[i][0], t = corners[i][1];
        const float x = left + s * width, y = top + t * height;
        quad[i].x = displayWorld.applyX(x, y);
        quad[i].y = displayWorld.applyY(x, y);
        // A rotated region holds the upright point (s, t) at (x + (1 - t) * width, y + s * height).
        const float pixelX = region.rotated ? rx + (1 - t) * rw : rx + s * rw;
        // In a rotated region the upright top left corner (0, 0) lies at (rx + rw, ry); going down
        // the image moves left in the atlas, and going right moves down.
        const float pixelY = region.rotated ? ry + s * rh : ry + t * rh;
        quad[i].u = pixelX * texelU;
        quad[i].v = pixelY * texelV;
    }
    return quad;
}

}  // namespace mv::skeleton
