// One petal or sepal of the tree's flower: a curved, pointed strip whose width, length and bend change
// at any time without changing its vertex count.
#pragma once

#include "scenery/MeshNode.h"

// 0 colours the left and right halves apart; 1 shades each half from its edge to the blend on the axis.
enum class PetalColorMode : int { TwoToneHalves = 0, CrossGradient = 1 };

class Petal : public MeshNode {
public:
    static constexpr int kSegments = 24;
    static constexpr int kPointsPerSegment = 12;
    static constexpr int kVertexCount = kSegments * kPointsPerSegment;

    static Petal* create();

    // Each setter rebuilds only when a value really changes.
    void setAppearance(float outerWidth, float innerWidth, float length, float curve);
    void setCurve(float curve);
    void setColors(const mv::Color4F& first, const mv::Color4F& second, PetalColorMode mode);
    void setBrightness(float brightness);

    // The distance between the two edges at `x` from the base: an ellipse scaled by a linear blend of
    // the inner and outer width factors.
    [[nodiscard]] float getWidth(float x) const;

    [[nodiscard]] float getOuterWidth() const { return outerWidth_; }
    [[nodiscard]] float getInnerWidth() const { return innerWidth_; }
    [[nodiscard]] float getLength() const { return length_; }
    [[nodiscard]] float getCurve() const { return curve_; }
    [[nodiscard]] float getBrightness() const { return brightness_; }
    [[nodiscard]] PetalColorMode getColorMode() const { return colorMode_; }
    [[nodiscard]] const mv::Color4F& getFirstColor() const { return firstColor_; }
    [[nodiscard]] const mv::Color4F& getSecondColor() const { return secondColor_; }

private:
    Petal();
    bool init() override;
    void updateVertices();
    void updateColors();

    PetalColorMode colorMode_ = PetalColorMode::TwoToneHalves;
    float brightness_ = 1.0f;
    float outerWidth_ = 9.0f;
    float innerWidth_ = 30.0f;
    float length_ = 120.0f;
    float curve_ = 0.0f;
    mv::Color4F firstColor_{0.75f, 0.5f, 1.0f, 1.0f};
    mv::Color4F secondColor_{0.5f, 0.25f, 0.75f, 1.0f};
};
