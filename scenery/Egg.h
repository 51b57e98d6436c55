// An egg-shaped mesh, drawn whole or as one of its shell pieces, so the tree can crack an egg open
// along a jagged line. Its colours are solid, a gradient along or across it, or a slowly changing mosaic.
#pragma once

#include <array>
#include <vector>

#include "scenery/MeshNode.h"

enum class EggColorMode : int { Solid = 0, LengthGradient = 1, CrossGradient = 2, Mosaic = 3 };

class Egg : public MeshNode {
public:
    // The egg lies along local +y from its broad end at 0 to its narrow end at kLength.
    static constexpr float kLength = 110.0f;
    static constexpr float kBaseWidth = 100.0f;
    static constexpr float kTipWidth = 50.0f;
    static constexpr int kRows = 24;
    // The two rows in which a piece of one group interlocks with a piece of the other.
    static constexpr int kFirstCrackRow = 13;
    static constexpr int kLastCrackRow = 14;
    // Calls of updateAge for one mosaic fade.
    static constexpr int kMosaicFade = 20;

    // One triangle or quadrilateral of the shell, which the mosaic colours as a whole.
    struct Piece {
        int vertexCount = 0;
        mv::Color4F current{0.0f, 0.0f, 0.0f, 1.0f};
        mv::Color4F target{0.0f, 0.0f, 0.0f, 1.0f};
    };

    // Any upper flag with any lower flag gives every row; any left or right flag gives that side.
    static Egg* create(bool upperLeft, bool upperRight, bool lowerLeft, bool lowerRight);

    void setColors(EggColorMode mode, const mv::Color4F& first, const mv::Color4F& second);
    // Scales the colours except in the mosaic, which keeps its own.
    void setBrightness(float brightness);
    void setAlpha(float alpha);
    // The mosaic's clock: every piece fades from its current colour to a new random one over 20 calls.
    void generateFutureColors();
    void updateAge();

    [[nodiscard]] EggColorMode getColorMode() const { return colorMode_; }
    [[nodiscard]] float getBrightness() const { return brightness_; }
    [[nodiscard]] float getAlpha() const { return alpha_; }
    [[nodiscard]] int getMosaicAge() const { return mosaicAge_; }
    [[nodiscard]] const std::vector<Piece>& getPieces() const { return pieces_; }
    // The egg's full width at height y: a linear taper from base to tip times an ellipse; 0 outside.
    [[nodiscard]] static float getWidth(float y);

private:
    Egg();
    bool initWithPieces(bool upperLeft, bool upperRight, bool lowerLeft, bool lowerRight);
    void initVerticesColors();
    // One row walk for one side (sign +1 right of the spine, -1 left).
    void initVerticesRow(int row, float sign);
    void updateColors();

    // The outline of one side in one row: a chord between the rows' edge points, bent by the mid shift.
    struct RowOutline {
        float sign;
        mv::Vec2 lower;
        mv::Vec2 upper;
        mv::Vec2 bend;
        bool bent;
    };
    [[nodiscard]] static bool isOutside(const RowOutline& outline, mv::Vec2 vertex);
    [[nodiscard]] static mv::Vec2 adjustToEdge(const RowOutline& outline, mv::Vec2 inside, mv::Vec2 outside);
    void addTriangle(mv::Vec2 a, mv::Vec2 b, mv::Vec2 c);
    void addQuad(mv::Vec2 a, mv::Vec2 b, mv::Vec2 c, mv::Vec2 d);
    // Counts one piece against the shell gap; true when it is to be drawn.
    bool passesShellGap();
    void setShellGap(int drawCount, int skipCount, int startCounter);

    std::array<bool, 4> shape_{true, true, true, true};
    float midShift_ = 0.0f;
    int gapDraw_ = 0;
    int gapSkip_ = 0;
    int gapCounter_ = 0;
    EggColorMode colorMode_ = EggColorMode::Solid;
    mv::Color4F firstColor_{0.5f, 0.25f, 0.75f, 1.0f};
    mv::Color4F secondColor_{0.5f, 0.25f, 0.75f, 1.0f};
    float brightness_ = 1.0f;
    float alpha_ = 1.0f;
    int mosaicAge_ = 0;
    std::vector<Piece> pieces_;
};
