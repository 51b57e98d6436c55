// One leaf of the garden tree: a fixed two-tone leaf built from a sine outline, lying along local +y
// with its stalk at the origin. The tree places, turns and scales it on the wood.
#pragma once

#include "scenery/MeshNode.h"
#include "tree/WoodPlacement.h"

class DynamicLeaf : public MeshNode, public WoodPlacement {
public:
    static constexpr int kVertexCount = 204;
    static constexpr float kLength = 60.0f;

    static DynamicLeaf* create();

    // Rewrites every colour from the unscaled halves; the value is not remembered.
    void setBrightness(float brightness);

    void setLeafAngle(float angle) { setAngleToWood(angle); }
    [[nodiscard]] float getLeafAngle() const { return getAngleToWood(); }

private:
    DynamicLeaf();
    bool init() override;
    void initVertices();

    mv::Color4F leftColor_{0.5f, 1.0f, 0.0f, 1.0f};
    mv::Color4F rightColor_{0.25f, 0.75f, 0.0f, 1.0f};
    float brightness_ = 1.0f;  // what the colours were last scaled by
};
