// The petal's strip: 24 segments, each turned a further `curve` degrees, so the bend accumulates along
// the petal; base and tip end in short points.
#include "tree/Petal.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Math.h"
#include "scenery/MeshMath.h"

namespace {

// The three points of one cross-section: left edge, axis, right edge.
struct Section {
    mv::Vec2 left;
    mv::Vec2 axis;
    mv::Vec2 right;
};

// The section `step` above `base`, turned about `base`; `tipInset` pulls the edges back for the tip.
Section turnedSection(mv::Vec2 base, float step, float halfWidth, float tipInset, float radians) {
    const mv::Vec2 axis{base.x, base.y + step};
    const mv::Vec2 left{axis.x - halfWidth, axis.y - tipInset};
    const mv::Vec2 right{axis.x + halfWidth, axis.y - tipInset};
    return {MeshMath::rotateAround(left, base, radians), MeshMath::rotateAround(axis, base, radians),
            MeshMath::rotateAround(right, base, radians)};
}

// Twelve points between a lower and an upper section: the left half, then the right half.
void writeSegment(mv::Vec2* out, const Section& lower, const Section& upper) {
    const std::array<mv::Vec2, Petal::kPointsPerSegment> segment{
        lower.left, upper.left, upper.axis,  lower.left, upper.axis,  lower.axis,
        lower.axis, upper.axis, upper.right, lower.axis, upper.right, lower.right};
    std::copy(segment.begin(), segment.end(), out);
}

}  // namespace

Petal::Petal() : MeshNode(1, mv::kBlendPremultiplied) {}

Petal* Petal::create() {
    auto* petal = new Petal();
    return mv::Object::adopt(petal, petal->init());
}

bool Petal::init() {
    clearShape();
    reserveShape(0, kVertexCount);
    for (int i = 0; i < kVertexCount; ++i) {
        appendVertex(0, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    }
    updateVertices();
    updateColors();
    initGl();
    return true;
}

float Petal::getWidth(float x) const {
    const float along = x / length_;
    const float halfLength = length_ / 2.0f;
    const float fromMiddle = x - halfLength;
    const float ellipse = 1.0f - (fromMiddle * fromMiddle) / (halfLength * halfLength);
    return (innerWidth_ * (1.0f - along) + outerWidth_ * along) * std::sqrt(std::max(ellipse, 0.0f));
}

void Petal::updateVertices() {
    const float seg = length_ / kSegments;
    const auto halfWidth = [this, seg](int k) { return getWidth(static_cast<float>(k) * seg) / 2.0f; };
    const auto turn = [this](int k) {
        return static_cast<float>(mv::degreesToRadians(curve_ * static_cast<float>(k)));
    };
    mv::Vec2* out = mutablePoints(0).data();

    const mv::Vec2 origin{0.0f, 0.0f};
    Section lower = turnedSection(origin, seg, halfWidth(1), 0.0f, turn(1));
    // The base corners stay unturned, half as wide as the first section and a quarter segment up.
    const Section base{{-halfWidth(1) / 2.0f, seg / 4.0f}, origin, {halfWidth(1) / 2.0f, seg / 4.0f}};
    writeSegment(out, base, lower);
    for (int k = 2; k < kSegments; ++k) {
        const Section upper = turnedSection(lower.axis, seg, halfWidth(k), 0.0f, turn(k));
        writeSegment(out + kPointsPerSegment * (k - 1), lower, upper);
        lower = upper;
    }
    // The tip keeps the last segment's turn and draws its edges back into a point.
    const int last = kSegments - 1;
    const Section tip = turnedSection(lower.axis, seg, halfWidth(last) / 2.0f, seg / 4.0f, turn(last));
    writeSegment(out + kPointsPerSegment * last, lower, tip);
}

void Petal::updateColors() {
    const mv::Color4F first = MeshMath::scaledRgb(firstColor_, brightness_);
    const mv::Color4F second = MeshMath::scaledRgb(secondColor_, brightness_);
    const mv::Color4F middle{(first.r + second.r) / 2.0f, (first.g + second.g) / 2.0f,
                             (first.b + second.b) / 2.0f, (first.a + second.a) / 2.0f};
    std::array<mv::Color4F, kPointsPerSegment> pattern;
    switch (colorMode_) {
        case PetalColorMode::TwoToneHalves:
            pattern = {first,  first,  first,  first,  first,  first,
                       second, second, second, second, second, second};
            break;
        case PetalColorMode::CrossGradient:
            // Edge points take their side's colour, axis points the blend, following the point order.
            pattern = {first,  first,  middle, first,  middle, middle,
                       middle, middle, second, middle, second, second};
            break;
        default:
            return;
    }
    std::vector<mv::Color4F>& shade = mutableColors(0);
    for (std::size_t i = 0; i < shade.size(); ++i) {
        shade[i] = pattern[i % kPointsPerSegment];
    }
}

void Petal::setAppearance(float outerWidth, float innerWidth, float length, float curve) {
    if (outerWidth == outerWidth_ && innerWidth == innerWidth_ && length == length_ && curve == curve_) {
        return;
    }
    outerWidth_ = outerWidth;
    innerWidth_ = innerWidth;
    length_ = length;
    curve_ = curve;
    updateVertices();
}

void Petal::setCurve(float curve) {
    if (curve == curve_) {
        return;
    }
    curve_ = curve;
    updateVertices();
}

void Petal::setColors(const mv::Color4F& first, const mv::Color4F& second, PetalColorMode mode) {
    if (first == firstColor_ && second == secondColor_ && mode == colorMode_) {
        return;
    }
    firstColor_ = first;
    secondColor_ = second;
    colorMode_ = mode;
    updateColors();
}

void Petal::setBrightness(float brightness) {
    if (brightness == brightness_) {
        return;
    }
    brightness_ = brightness;
    updateColors();
}
