// One leaf of the garden tree: a fixed two-tone leaf built from a sine outline, lying along local +y
// with its stalk at the origin. The tree places, turns and scales it on the wood.
#pragma once

#include "scenery/MeshNode.h"

class DynamicLeaf : public MeshNode {
public:
    static constexpr int kVertexCount = 204;
    static constexpr float kLength = 60.0f;

    static DynamicLeaf* create();

    // Rewrites every colour from the unscaled halves; the value is not remembered.
    void setBrightness(float brightness);

    void setIndex(int index) { index_ = index; }
    [[nodiscard]] int getIndex() const { return index_; }
    void setBranch(bool branch) { branch_ = branch; }
    [[nodiscard]] bool isBranch() const { return branch_; }
    void setFromAge(int fromAge) { fromAge_ = fromAge; }
    [[nodiscard]] int getFromAge() const { return fromAge_; }
    void setLeafAngle(float angle) { leafAngle_ = angle; }
    [[nodiscard]] float getLeafAngle() const { return leafAngle_; }

private:
    DynamicLeaf();
    bool init() override;
    void initVertices();

    int fromAge_ = 0;
    mv::Color4F leftColor_{0.5f, 1.0f, 0.0f, 1.0f};
    mv::Color4F rightColor_{0.25f, 0.75f, 0.0f, 1.0f};
    float brightness_ = 1.0f;  // what the colours were last scaled by
    bool branch_ = false;
    int index_ = 0;
    float leafAngle_ = 0.0f;
};
