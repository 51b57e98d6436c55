// What the sky and the earth share: two bands of 24 columns along a gently bowed horizon, each column a
// quad whose corners take one of three colours, so each band blends from its lower to its upper colour.
#pragma once

#include <array>

#include "scenery/MeshNode.h"

class HorizonMesh : public MeshNode {
public:
    static constexpr int kColumns = 24;
    static constexpr int kBands = 2;
    static constexpr int kVertexCount = kBands * kColumns * 6;
    // How far the horizon rises from its centre to the screen edges.
    static constexpr float kRise = 30.0f;

    // Exactly equal colours leave the colour list untouched.
    void setColors(const mv::Color4F& first, const mv::Color4F& second, const mv::Color4F& third);
    // The bow's height above the horizon at its centre: 0 there, 30 at the screen edges.
    [[nodiscard]] float getYCoordDelta(float x) const;

    [[nodiscard]] const mv::Point& getHorizonPoint() const { return horizon_; }
    [[nodiscard]] const std::array<mv::Color4F, 3>& getColors() const { return colors_; }

    // One horizontal band: its bottom line at the centre, its height, and which of the three colours
    // its lower and upper corners take.
    struct Band {
        float bottom;
        float height;
        int lowerColor;
        int upperColor;
    };
    [[nodiscard]] const std::array<Band, kBands>& getBands() const { return bands_; }

protected:
    HorizonMesh();
    bool initWithHorizon(mv::Point horizon, const std::array<mv::Color4F, 3>& colors);
    // The two bands for a horizon at height `horizonY` on a screen `visibleHeight` high.
    [[nodiscard]] virtual std::array<Band, kBands> layBands(float horizonY, float visibleHeight) const = 0;

private:
    void writeColors();

    mv::Point horizon_{0.0f, 0.0f};
    float bowWidth_ = 0.0f;
    float rise_ = kRise;
    std::array<mv::Color4F, 3> colors_;
    std::array<Band, kBands> bands_{};
};
