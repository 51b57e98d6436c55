// The bowed bands of sky and earth; every row of points follows the same curve, so a sky and an earth
// built from the same horizon point meet without a gap.
#include "scenery/HorizonMesh.h"

#include "engine/Director.h"

namespace {

// The meshes reach this far beyond both screen edges.
constexpr float kOverhang = 30.0f;

}  // namespace

HorizonMesh::HorizonMesh() : MeshNode(1, mv::kBlendPremultiplied) {}

bool HorizonMesh::initWithHorizon(mv::Point horizon, const std::array<mv::Color4F, 3>& colors) {
    horizon_ = horizon;
    colors_ = colors;
    clearShape();
    reserveShape(0, kVertexCount);

    const mv::Director& director = *mv::Director::getInstance();
    const mv::Size visible = director.getVisibleSize();
    const float originX = director.getVisibleOrigin().x;
    bowWidth_ = visible.width;
    rise_ = kRise;
    bands_ = layBands(horizon.y, visible.height);

    const float columnWidth = (visible.width + 2.0f * kOverhang) / kColumns;
    for (const Band& band : bands_) {
        for (int k = 0; k < kColumns; ++k) {
            const float x = originX - kOverhang + static_cast<float>(k) * columnWidth;
            const float x2 = x + columnWidth;
            const float top = band.bottom + band.height;
            for (const mv::Vec2 point :
                 {mv::Vec2{x, band.bottom + getYCoordDelta(x)},
                  mv::Vec2{x2, band.bottom + getYCoordDelta(x2)}, mv::Vec2{x, top + getYCoordDelta(x)},
                  mv::Vec2{x, top + getYCoordDelta(x)}, mv::Vec2{x2, band.bottom + getYCoordDelta(x2)},
                  mv::Vec2{x2, top + getYCoordDelta(x2)}}) {
                appendVertex(0, point, mv::kBlack4F);
            }
        }
    }
    writeColors();
    initGl();
    return true;
}

float HorizonMesh::getYCoordDelta(float x) const {
    const float fromCentre = x - horizon_.x;
    const float halfWidth = bowWidth_ / 2.0f;
    return rise_ * fromCentre * fromCentre / (halfWidth * halfWidth);
}

void HorizonMesh::setColors(const mv::Color4F& first, const mv::Color4F& second, const mv::Color4F& third) {
    if (first == colors_[0] && second == colors_[1] && third == colors_[2]) {
        return;
    }
    colors_ = {first, second, third};
    writeColors();
}

// Each column's corners in point order: lower, lower, upper, upper, lower, upper.
void HorizonMesh::writeColors() {
    std::vector<mv::Color4F>& shade = mutableColors(0);
    std::size_t next = 0;
    for (const Band& band : bands_) {
        const mv::Color4F& lower = colors_[static_cast<std::size_t>(band.lowerColor)];
        const mv::Color4F& upper = colors_[static_cast<std::size_t>(band.upperColor)];
        for (int k = 0; k < kColumns; ++k) {
            for (const mv::Color4F* color : {&lower, &lower, &upper, &upper, &lower, &upper}) {
                shade[next++] = *color;
            }
        }
    }
}
