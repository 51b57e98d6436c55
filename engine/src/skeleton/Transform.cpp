// Matrix composition for skeleton transforms.
#include "engine/skeleton/Transform.h"

#include <cmath>

namespace mv::skeleton {

// Builds 2D affine matrices from a bone's position, rotation, skew and scale, chains them so that
// the right-hand operand applies to a point first, and reads or wraps angles in radians.
Affine2D Affine2D::operator*(const Affine2D& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

float Affine2D::rotation() const {
    return std::atan2(b, a);
}

Affine2D BoneTransform::toMatrix() const {
    const float skewY = rotation;
    const float skewX = rotation + skew;
    return {scaleX * std::cos(skewY),
            scaleX * std::sin(skewY),
            -scaleY * std::sin(skewX),
            scaleY * std::cos(skewX),
            x,
            y};
}

float normaliseAngle(float radians) {
    const float turn = 2 * kPiFloat;
    // fmod keeps the sign of its input and leaves less than one turn, so a single correction
    // reaches the range (-pi, pi]; -pi itself becomes pi.
    radians = std::fmod(radians, turn);
    if (radians > kPiFloat) {
        radians -= turn;
    } else if (radians <= -kPiFloat) {
        radians += turn;
    }
    return radians;
}

}  // namespace mv::skeleton
