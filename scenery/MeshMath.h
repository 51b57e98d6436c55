// Rotation helpers shared by the procedural shapes, which turn points counter-clockwise in radians while
// nodes turn clockwise in degrees.
#pragma once

#include <cmath>

#include "engine/Math.h"

namespace MeshMath {

// Turns `point` about `pivot` by `radians`, counter-clockwise for positive angles.
inline mv::Vec2 rotateAround(mv::Vec2 point, mv::Vec2 pivot, float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float dx = point.x - pivot.x;
    const float dy = point.y - pivot.y;
    return {pivot.x + dx * cosine - dy * sine, pivot.y + dx * sine + dy * cosine};
}

// Rounds to thousandths, the grid the egg's rows and outline are built on.
inline float roundToThousandths(float value) {
    return std::round(value * 1000.0f) / 1000.0f;
}

// Colour channels scaled by a brightness; alpha is kept.
inline mv::Color4F scaledRgb(const mv::Color4F& color, float brightness) {
    return {color.r * brightness, color.g * brightness, color.b * brightness, color.a};
}

}  // namespace MeshMath
