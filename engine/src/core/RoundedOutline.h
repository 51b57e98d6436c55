// Points around a box with rounded corners, for what draws such boxes: the focus ring, the notice.
#pragma once

#include "engine/Math.h"

namespace mv {

struct RoundedOutline {
    // Points along each corner's quarter circle.
    static constexpr int kArcPoints = 9;
    static constexpr int kPoints = 4 * kArcPoints;

    // The outline of a box `halfSize` around `centre` with corners of `cornerRadius` (at most half
    // its shorter side), grown by `offset`: point `index` of kPoints, clockwise from the top right.
    [[nodiscard]] static Point point(Point centre, Size halfSize, float cornerRadius, float offset,
                                     int index);
};

}  // namespace mv
