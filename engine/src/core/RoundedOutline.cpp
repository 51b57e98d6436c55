// Each corner's arc turns a quarter, clockwise, about a centre set in from the box's corner.
#include "RoundedOutline.h"

#include <algorithm>
#include <cmath>

namespace mv {

Point RoundedOutline::point(Point centre, Size halfSize, float cornerRadius, float offset, int index) {
    const float halfWidth = halfSize.width;
    const float halfHeight = halfSize.height;
    const float corner = std::clamp(cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    // Corners clockwise from the top right.
    const int cornerIndex = index / kArcPoints;
    const float sideX = cornerIndex == 0 || cornerIndex == 1 ? 1.0f : -1.0f;
    const float sideY = cornerIndex == 0 || cornerIndex == 3 ? 1.0f : -1.0f;
    const Point arcCentre{centre.x + sideX * (halfWidth - corner), centre.y + sideY * (halfHeight - corner)};
    const double turn =
        (static_cast<double>(cornerIndex) + static_cast<double>(index % kArcPoints) / (kArcPoints - 1)) *
        kPi / 2.0;
    const float radius = corner + offset;
    return {arcCentre.x + static_cast<float>(radius * std::sin(turn)),
            arcCentre.y + static_cast<float>(radius * std::cos(turn))};
}

}  // namespace mv
