// Easing of keyframe progress.
#include "engine/skeleton/TweenEasing.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Transform.h"

namespace mv::skeleton {

namespace {

float cubic(float p0, float p1, float p2, float p3, float s) {
    const float r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// Parameter s of one cubic segment whose x equals `x`; x is monotonic along a valid curve.
float solveSegment(const float* points, float x) {
    float low = 0, high = 1;
    for (int step = 0; step < 32; ++step) {
        const float middle = (low + high) / 2;
        if (cubic(points[0], points[2], points[4], points[6], middle) < x) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

}  // namespace

TweenEasing TweenEasing::eased(float strength) {
    if (strength == 0) {
        return linear();
    }
    TweenEasing easing(Kind::Eased);
    easing.strength_ = std::clamp(strength, -1.0f, 2.0f);
    return easing;
}

TweenEasing TweenEasing::curve(std::vector<float> points) {
    // A chain is 4 numbers plus 6 per extra segment; anything else cannot be read as cubic segments.
    if (points.size() < 4 || (points.size() - 4) % 6 != 0) {
        return linear();
    }
    TweenEasing easing(Kind::Curve);
    easing.curve_.reserve(points.size() + 4);
    easing.curve_ = {0, 0};
    easing.curve_.insert(easing.curve_.end(), points.begin(), points.end());
    easing.curve_.insert(easing.curve_.end(), {1, 1});
    return easing;
}

float TweenEasing::apply(float progress) const {
    switch (kind_) {
        case Kind::Hold:
            return 0;
        case Kind::Linear:
            return progress;
        case Kind::Eased:
            return applyStrength(progress);
        case Kind::Curve:
            return applyCurve(progress);
    }
    return progress;
}

float TweenEasing::applyStrength(float p) const {
    // Negative strengths bend the same parabola the other way, which eases in.
    if (strength_ <= 1) {
        return p + strength_ * p * (1 - p);
    }
    return p + (strength_ - 1) * (0.5f * (1 - std::cos(kPiFloat * p)) - p);
}

float TweenEasing::applyCurve(float p) const {
    if (p <= 0) {
        return 0;
    }
    if (p >= 1) {
        return 1;
    }
    // Segments share anchors: each spans 8 numbers, starting every 6.
    const std::size_t segments = (curve_.size() - 2) / 6;
    for (std::size_t i = 0; i < segments; ++i) {
        const float* segment = &curve_[i * 6];
        if (p <= segment[6] || i + 1 == segments) {
            const float s = solveSegment(segment, p);
            return cubic(segment[1], segment[3], segment[5], segment[7], s);
        }
    }
    return p;
}

}  // namespace mv::skeleton
