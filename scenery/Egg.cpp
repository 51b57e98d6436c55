// The egg's triangulation: a zigzag spine up the middle, each row walked outwards in a strip of
// triangles that the outline clips into quadrilaterals and smaller triangles. In the two crack rows a
// shell gap drops every fourth piece or keeps only every fourth, so an upper and a lower piece interlock
// with square teeth.
#include "scenery/Egg.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Random.h"
#include "scenery/MeshMath.h"

namespace {

// These values index shape_, so their order must match the order in which initWithPieces fills it.
enum Flag { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };

constexpr float kRowHeight = Egg::kLength / Egg::kRows;
// The zigzag step: the spine swings half of it to each side.
constexpr float kZigStep = kRowHeight * 1.118034f;
// A shift is a fraction of half the row's height, added to the middle of the row. The bend
// therefore sits at 0.25 of the height in the bottom row and at 0.7 in the top row.
constexpr float kBottomMidShift = -0.5f;
constexpr float kTopMidShift = 0.4f;
const mv::Color4F kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A row's upper line and the next row's lower line come from the same call, rowY(row + 1), so they
// are bit for bit equal and neighbouring rows meet without a seam.
float rowY(int row) {
    // Accumulated and rounded to thousandths at each step, so the last row ends at 109.992.
    float y = 0.0f;
    for (int i = 0; i < row; ++i) {
        y = MeshMath::roundToThousandths(y + kRowHeight);
    }
    return y;
}

// Spine x at the foot of row `row`: 0, a/2, 0, -a/2, repeating every four rows.
float spineX(int row) {
    switch (row % 4) {
        case 1:
            return kZigStep / 2.0f;
        case 3:
            return -kZigStep / 2.0f;
        default:
            return 0.0f;
    }
}

float halfWidth(float y) {
    return MeshMath::roundToThousandths(Egg::getWidth(y) / 2.0f);
}

float cross(mv::Vec2 a, mv::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Where the line through a and b meets the line through c and d.
mv::Vec2 lineCrossing(mv::Vec2 a, mv::Vec2 b, mv::Vec2 c, mv::Vec2 d) {
    const mv::Vec2 ab = b - a;
    const mv::Vec2 cd = d - c;
    const float denominator = cross(ab, cd);
    // The lines are parallel and have no single crossing, so the division is avoided and b is
    // returned. adjustToEdge passes the outside vertex as b, which then stays where it is.
    if (denominator == 0.0f) {
        return b;
    }
    return a + ab * (cross(c - a, cd) / denominator);
}

// The shell gaps of the crack rows (draw, skip, start) for one group built alone.
struct ShellGap {
    // One cycle is `draw` pieces shown followed by `skip` pieces dropped, and `start` is the
    // position in the cycle of the row's first piece. With 3, 1, 3 the first piece is dropped, the
    // next three are shown, and so on.
    int draw;
    int skip;
    int start;
};
// Indexed by [upper group][crack row - first crack row][left side].
constexpr ShellGap kCrackGaps[2][2][2] = {
    {{{3, 1, 3}, {3, 1, 0}}, {{1, 3, 1}, {1, 3, 0}}},
    {{{1, 3, 0}, {1, 3, 1}}, {{3, 1, 0}, {3, 1, 3}}},
};

}  // namespace

Egg::Egg() : MeshNode(1, mv::kBlendAlpha) {}

Egg* Egg::create(bool upperLeft, bool upperRight, bool lowerLeft, bool lowerRight) {
    auto* egg = new Egg();
    return mv::Object::adopt(egg, egg->initWithPieces(upperLeft, upperRight, lowerLeft, lowerRight));
}

// The order matters: updateColors writes into the colour list and walks the pieces that
// initVerticesColors has just built.
bool Egg::initWithPieces(bool upperLeft, bool upperRight, bool lowerLeft, bool lowerRight) {
    shape_ = {upperLeft, upperRight, lowerLeft, lowerRight};
    initVerticesColors();
    updateColors();
    initGl();
    return true;
}

// The outline is an ellipse whose width is scaled by a linear taper, from kBaseWidth at y = 0 to
// kTipWidth at y = kLength. The ellipse brings the width to 0 at both ends, and the early return
// keeps a y beyond them from reaching the square root as a negative number.
float Egg::getWidth(float y) {
    const float middle = kLength / 2.0f;
    const float fromMiddle = y - middle;
    const float ellipse = 1.0f - fromMiddle * fromMiddle / (middle * middle);
    if (ellipse <= 0.0f) {
        return 0.0f;
    }
    const float taper = (kBaseWidth + kTipWidth) / 2.0f + fromMiddle * (kTipWidth - kBaseWidth) / kLength;
    return taper * std::sqrt(ellipse);
}

void Egg::initVerticesColors() {
    const bool upper = shape_[UpperLeft] || shape_[UpperRight];
    const bool lower = shape_[LowerLeft] || shape_[LowerRight];
    const bool right = shape_[UpperRight] || shape_[LowerRight];
    const bool left = shape_[UpperLeft] || shape_[LowerLeft];
    // The crack exists only when one group is built without the other. With both groups the egg is
    // closed, and all rows are built without gaps.
    const bool oneGroup = upper != lower;
    // An upper group alone starts at the first crack row and a lower group alone ends at the last
    // one, so both build the crack rows and the gap pattern shares out the pieces between them.
    const int firstRow = oneGroup && upper ? kFirstCrackRow : 0;
    const int lastRow = oneGroup && lower ? kLastCrackRow : kRows - 1;

    clearShape();
    pieces_.clear();
    for (int row = firstRow; row <= lastRow; ++row) {
        midShift_ = row == 0 ? kBottomMidShift : (row == kRows - 1 ? kTopMidShift : 0.0f);
        const bool crackRow = oneGroup && row >= kFirstCrackRow && row <= kLastCrackRow;
        for (const auto& [build, sign, sideIndex] :
             {std::tuple{right, 1.0f, 0}, std::tuple{left, -1.0f, 1}}) {
            if (!build) {
                continue;
            }
            if (crackRow) {
                // For the same row and side the two groups have complementary patterns: on the
                // right of the first crack row the lower group drops pieces 0, 4, 8 and the upper
                // group draws exactly those. This relies on both groups cutting a row into the
                // same pieces in the same order. The table holds two crack rows, so the crack
                // range must not grow beyond that without new entries.
                const ShellGap gap = kCrackGaps[upper ? 1 : 0][row - kFirstCrackRow][sideIndex];
                setShellGap(gap.draw, gap.skip, gap.start);
            } else {
                setShellGap(0, 0, 0);
            }
            initVerticesRow(row, sign);
        }
    }
    // The shift and the gap are members that pass settings to initVerticesRow and the add methods;
    // they are cleared so that none outlives the build.
    midShift_ = 0.0f;
    setShellGap(0, 0, 0);
}

// Builds one side of a row, from the spine outwards. Every triangle shares an edge with the one
// before it, and the part beyond the outline is cut off before the triangle is added.
void Egg::initVerticesRow(int row, float sign) {
    const float y0 = rowY(row);
    const float y1 = rowY(row + 1);
    RowOutline outline{sign, {sign * halfWidth(y0), y0}, {sign * halfWidth(y1), y1}, {}, midShift_ != 0.0f};
    outline.bend = {(outline.lower.x + outline.upper.x) / 2.0f,
                    (outline.lower.y + outline.upper.y) / 2.0f + midShift_ * (y1 - y0) / 2.0f};

    // P stays on the row's lower line and Q on its upper line; each new point R replaces one of them.
    mv::Vec2 p{spineX(row), y0};
    mv::Vec2 q{spineX(row + 1), y1};
    // The strip continues from whichever spine end lies farther out, and the first new point goes
    // on the other line. On the right of row 0 the spine runs from 0 to half a zigzag step, so the
    // first point lands on the lower line at one full step.
    const bool upperFarther = sign * q.x > sign * p.x;
    float v = upperFarther ? q.x : p.x;
    bool onLowerLine = upperFarther;
    while (true) {
        v += sign * kZigStep / 2.0f;
        const mv::Vec2 r{v, onLowerLine ? y0 : y1};
        const bool outP = isOutside(outline, p);
        const bool outQ = isOutside(outline, q);
        const bool outR = isOutside(outline, r);
        const int outsideCount = int{outP} + int{outQ} + int{outR};
        // Each new point lies half a zigzag step farther out, so the strip eventually has all its
        // corners outside, which ends the loop.
        if (outsideCount == 3) {
            return;
        }
        const auto edge = [&outline](mv::Vec2 inside, mv::Vec2 outside) {
            return adjustToEdge(outline, inside, outside);
        };
        if (outsideCount == 0) {
            addTriangle(p, q, r);
        } else if (outsideCount == 1) {
            // Cutting off one corner leaves four. The two cut points take the place of the lost
            // corner, so the order around p, q, r is kept; addQuad needs its corners in order
            // around the shape.
            if (outP) {
                addQuad(edge(q, p), q, r, edge(r, p));
            } else if (outQ) {
                addQuad(p, edge(p, q), edge(r, q), r);
            } else {
                addQuad(p, q, edge(q, r), edge(p, r));
            }
        } else {
            // With two corners outside, what remains is a smaller triangle at the inside corner,
            // with each outside corner pulled back along its edge.
            const mv::Vec2 inside = !outP ? p : (!outQ ? q : r);
            addTriangle(outP ? edge(inside, p) : p, outQ ? edge(inside, q) : q, outR ? edge(inside, r) : r);
        }
        (onLowerLine ? p : q) = r;
        onLowerLine = !onLowerLine;
    }
}

// The exact comparison of y works because vertices and outline ends are given the same y0 and y1
// values. A vertex lying on the outline counts as inside.
bool Egg::isOutside(const RowOutline& outline, mv::Vec2 vertex) {
    const mv::Vec2 edge = vertex.y == outline.lower.y ? outline.lower : outline.upper;
    return outline.sign * vertex.x > outline.sign * edge.x;
}

mv::Vec2 Egg::adjustToEdge(const RowOutline& outline, mv::Vec2 inside, mv::Vec2 outside) {
    if (inside.y == outside.y) {
        // Both vertices lie on the same row line, so the cut is the point where the outline
        // crosses that line, which is already known.
        return inside.y == outline.lower.y ? outline.lower : outline.upper;
    }
    if (!outline.bent) {
        return lineCrossing(inside, outside, outline.lower, outline.upper);
    }
    // A bent outline is two segments: take the one on the outside vertex's side of the bend.
    const bool outsideBelowBend = outside.x < outline.bend.x;
    // "Below" refers to x here, not to height. On the left side both comparisons turn round
    // together, so testing them for equality picks the right segment on either side.
    const bool lowerBelowBend = outline.lower.x < outline.bend.x;
    if (outsideBelowBend == lowerBelowBend) {
        return lineCrossing(inside, outside, outline.lower, outline.bend);
    }
    return lineCrossing(inside, outside, outline.bend, outline.upper);
}

bool Egg::passesShellGap() {
    if (gapDraw_ == 0) {
        return true;
    }
    const bool drawn = gapCounter_ < gapDraw_;
    // The counter moves on for dropped pieces too, so this must be called exactly once per piece;
    // an extra call would shift the teeth for the rest of the row.
    if (++gapCounter_ == gapDraw_ + gapSkip_) {
        gapCounter_ = 0;
    }
    return drawn;
}

void Egg::setShellGap(int drawCount, int skipCount, int startCounter) {
    gapDraw_ = drawCount;
    gapSkip_ = skipCount;
    gapCounter_ = startCounter;
}

void Egg::addTriangle(mv::Vec2 a, mv::Vec2 b, mv::Vec2 c) {
    if (!passesShellGap()) {
        return;
    }
    for (mv::Vec2 point : {a, b, c}) {
        appendVertex(0, point, kWhite);
    }
    // The piece records its vertex count, because the mosaic finds a piece's vertices by adding up
    // the counts before it. The list must stay in step with the appended vertices.
    pieces_.push_back({3});
}

void Egg::addQuad(mv::Vec2 a, mv::Vec2 b, mv::Vec2 c, mv::Vec2 d) {
    if (!passesShellGap()) {
        return;
    }
    // The quadrilateral is split along the diagonal from a to c, but it stays one piece: the gap
    // counts it once and the mosaic gives it one colour.
    for (mv::Vec2 point : {a, b, c, a, c, d}) {
        appendVertex(0, point, kWhite);
    }
    pieces_.push_back({6});
}

void Egg::updateColors() {
    std::vector<mv::Color4F>& shade = mutableColors(0);
    const std::vector<mv::Vec2>& shape = points(0);
    const mv::Color4F first = MeshMath::scaledRgb(firstColor_, brightness_);
    const mv::Color4F second = MeshMath::scaledRgb(secondColor_, brightness_);
    const auto gradient = [&first, &second](float t) { return mv::lerp(first, second, t); };
    switch (colorMode_) {
        case EggColorMode::Solid:
            std::fill(shade.begin(), shade.end(), mv::Color4F{first.r, first.g, first.b, alpha_});
            break;
        case EggColorMode::LengthGradient:
            for (std::size_t i = 0; i < shade.size(); ++i) {
                shade[i] = gradient(shape[i].y / kLength);
            }
            break;
        case EggColorMode::CrossGradient:
            for (std::size_t i = 0; i < shade.size(); ++i) {
                // Moves x from the range around the centre line to a fraction: -kBaseWidth / 2
                // gives 0, the centre 0.5 and +kBaseWidth / 2 gives 1.
                shade[i] = gradient((shape[i].x + kBaseWidth / 2.0f) / kBaseWidth);
            }
            break;
        case EggColorMode::Mosaic: {
            // The age counts down, so progress runs from 0 at kMosaicFade to 1 at age 0, where
            // each piece shows its target.
            const float progress = 1.0f - static_cast<float>(mosaicAge_) / kMosaicFade;
            const float alpha = std::min(alpha_, 1.0f);
            std::size_t next = 0;
            for (const Piece& piece : pieces_) {
                mv::Color4F color = mv::lerp(piece.current, piece.target, progress);
                color.a = alpha;
                std::fill_n(shade.begin() + static_cast<std::ptrdiff_t>(next), piece.vertexCount, color);
                next += static_cast<std::size_t>(piece.vertexCount);
            }
            break;
        }
        default:
            break;
    }
}

void Egg::setColors(EggColorMode mode, const mv::Color4F& first, const mv::Color4F& second) {
    if (mode == colorMode_ && first == firstColor_ && second == secondColor_) {
        return;
    }
    colorMode_ = mode;
    firstColor_ = first;
    secondColor_ = second;
    // Age 0 makes the mosaic show its present targets and lets the next updateAge start a fade
    // towards targets drawn from the new colours. The early return above keeps repeated calls with
    // equal values from restarting the fade.
    mosaicAge_ = 0;
    updateColors();
}

void Egg::setBrightness(float brightness) {
    if (brightness == brightness_) {
        return;
    }
    brightness_ = brightness;
    // The mosaic's colours are mixed without the brightness, so repainting them would change
    // nothing.
    if (colorMode_ != EggColorMode::Mosaic) {
        updateColors();
    }
}

void Egg::setAlpha(float alpha) {
    if (alpha == alpha_) {
        return;
    }
    alpha_ = alpha;
    updateColors();
}

void Egg::generateFutureColors() {
    constexpr double kRandomScale = 1.0 / 2147483648.0;  // 31 random bits into [0, 1)
    for (Piece& piece : pieces_) {
        // The old target becomes the starting colour, so one fade runs into the next without a
        // jump. A single random fraction then serves the whole colour, which keeps each target on
        // the line between the two set colours.
        piece.current = piece.target;
        const auto r = static_cast<float>(static_cast<double>(mv::Random::next48()) * kRandomScale);
        piece.target = mv::lerp(firstColor_, secondColor_, r);
    }
}

void Egg::updateAge() {
    if (colorMode_ != EggColorMode::Mosaic) {
        return;
    }
    const int previous = mosaicAge_--;
    if (previous > 1) {
        updateColors();
        return;
    }
    // The fade is over: the targets become the starting colours of the next one.
    mosaicAge_ = kMosaicFade;
    generateFutureColors();
}
