// How a keyframe moves towards the next one: held, linear, eased by a strength, or along a Bezier curve.
#pragma once

#include <vector>

namespace mv::skeleton {

class TweenEasing {
public:
    enum class Kind { Hold, Linear, Eased, Curve };

    static TweenEasing hold() { return TweenEasing(Kind::Hold); }
    static TweenEasing linear() { return TweenEasing(Kind::Linear); }
    // -1..0 eases in, 0..1 eases out, 1..2 eases in and out; 0 is linear.
    static TweenEasing eased(float strength);
    // Inner control points of cubic segments from (0,0) to (1,1): x1 y1 x2 y2, then further
    // anchor x y and two control points per extra segment.
    static TweenEasing curve(std::vector<float> points);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool tweens() const { return kind_ != Kind::Hold; }
    // Eased progress for a linear progress in 0..1; a held keyframe stays at 0.
    [[nodiscard]] float apply(float progress) const;

private:
    explicit TweenEasing(Kind kind) : kind_(kind) {}
    [[nodiscard]] float applyStrength(float progress) const;
    [[nodiscard]] float applyCurve(float progress) const;

    Kind kind_;
    float strength_ = 0;
    std::vector<float> curve_;  // anchors and control points, starting (0,0) and ending (1,1)
};

}  // namespace mv::skeleton
