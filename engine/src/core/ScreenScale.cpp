// Screen pixels per local unit from a node's world transform and the view.
#include "ScreenScale.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/Director.h"

namespace mv {

// Reads the matrix columns directly: the longer of the first two gives the scale, and the fourth
// holds the position to snap.
float screenPixelsPerUnit(const Mat4& transform) {
    float worldPerLocal = std::max(glm::length(Vec2(transform[0])), glm::length(Vec2(transform[1])));
    return worldPerLocal * Director::getInstance()->getViewLayout().pixelsPerUnit();
}

Mat4 onWholePixels(const Mat4& transform) {
    if (transform[0][1] != 0.0f || transform[1][0] != 0.0f) {
        return transform;
    }
    float pixels = Director::getInstance()->getViewLayout().pixelsPerUnit();
    Mat4 snapped = transform;
    for (int axis = 0; axis < 2; ++axis) {
        // At 2 pixels per unit, 10.3 becomes round(20.6) / 2 = 10.5. Depth stays as it was.
        snapped[3][axis] = std::round(transform[3][axis] * pixels) / pixels;
    }
    return snapped;
}

}  // namespace mv
