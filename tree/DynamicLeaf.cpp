// The leaf's outline: 19 sample rows of a sine, a midrib down the middle, each half in its own colour.
#include "tree/DynamicLeaf.h"

#include <cmath>

#include "engine/Math.h"
#include "scenery/MeshMath.h"

namespace {

constexpr int kLastRow = 18;
constexpr std::size_t kReservedVertices = 216;
constexpr float kRowStep = 3.3333333f;
constexpr float kHalfWidth = 20.0f;

float rowY(int k) {
    return k == kLastRow ? DynamicLeaf::kLength : static_cast<float>(k) * kRowStep;
}

float rowX(int k) {
    const auto angle = static_cast<float>(k * mv::kPi / kLastRow);
    return kHalfWidth * std::sin(angle);
}

mv::Vec2 leftEdge(int k) {
    return {-rowX(k), rowY(k)};
}
mv::Vec2 rightEdge(int k) {
    return {rowX(k), rowY(k)};
}
mv::Vec2 midrib(int k) {
    return {0.0f, rowY(k)};
}

// The colour layout of the point list: 3 left and 3 right at the stalk, 6 and 6 per band, 3 and 3 at the
// tip.
bool isLeftHalf(std::size_t point) {
    constexpr std::size_t kStalk = 6;
    constexpr std::size_t kTip = DynamicLeaf::kVertexCount - 6;
    if (point < kStalk || point >= kTip) {
        return (point % 6) < 3;
    }
    return ((point - kStalk) % 12) < 6;
}

}  // namespace

DynamicLeaf::DynamicLeaf() : MeshNode(1, mv::kBlendPremultiplied) {}

DynamicLeaf* DynamicLeaf::create() {
    auto* leaf = new DynamicLeaf();
    return mv::Object::adopt(leaf, leaf->init());
}

bool DynamicLeaf::init() {
    initVertices();
    initGl();
    return true;
}

void DynamicLeaf::initVertices() {
    clearShape();
    reserveShape(0, kReservedVertices);
    const auto triangle = [this](mv::Vec2 a, mv::Vec2 b, mv::Vec2 c, bool left) {
        for (mv::Vec2 point : {a, b, c}) {
            appendVertex(0, point, left ? leftColor_ : rightColor_);
        }
    };
    // The stalk end and the tip are single triangles on each side.
    triangle(midrib(0), leftEdge(1), midrib(1), true);
    triangle(midrib(0), midrib(1), rightEdge(1), false);
    for (int k = 1; k <= 16; ++k) {
        triangle(leftEdge(k), leftEdge(k + 1), midrib(k + 1), true);
        triangle(leftEdge(k), midrib(k + 1), midrib(k), true);
        triangle(midrib(k), midrib(k + 1), rightEdge(k + 1), false);
        triangle(midrib(k), rightEdge(k + 1), rightEdge(k), false);
    }
    triangle(midrib(17), leftEdge(17), midrib(18), true);
    triangle(midrib(17), midrib(18), rightEdge(17), false);
}

void DynamicLeaf::setBrightness(float brightness) {
    if (brightness == brightness_) {
        return;
    }
    brightness_ = brightness;
    const mv::Color4F left = MeshMath::scaledRgb(leftColor_, brightness);
    const mv::Color4F right = MeshMath::scaledRgb(rightColor_, brightness);
    std::vector<mv::Color4F>& shade = mutableColors(0);
    for (std::size_t i = 0; i < shade.size(); ++i) {
        shade[i] = isLeftHalf(i) ? left : right;
    }
}
