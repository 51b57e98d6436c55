// 2D transforms of skeletons: the skew form bones are authored in, and the 2x3 matrix they compose to.
// Skeleton space is y down, so positive angles turn clockwise on screen.
#pragma once

#include "engine/Math.h"

namespace mv::skeleton {

// point' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // `*this` applied after `inner`.
    [[nodiscard]] Affine2D operator*(const Affine2D& inner) const;
    [[nodiscard]] float applyX(float x, float y) const { return a * x + c * y + tx; }
    [[nodiscard]] float applyY(float x, float y) const { return b * x + d * y + ty; }
    // Angle of the transformed x axis, in radians.
    [[nodiscard]] float rotation() const;
    // Whether it turns the plane over (a negative determinant), as a negative scale does.
    [[nodiscard]] bool mirrors() const { return a * d - b * c < 0; }
};

// Angles in radians: the x axis turns by `rotation`, the y axis by `rotation + skew`.
struct BoneTransform {
    float x = 0, y = 0, rotation = 0, skew = 0, scaleX = 1, scaleY = 1;

    [[nodiscard]] Affine2D toMatrix() const;
};

// Wraps an angle in radians into (-pi, pi].
[[nodiscard]] float normaliseAngle(float radians);

}  // namespace mv::skeleton
