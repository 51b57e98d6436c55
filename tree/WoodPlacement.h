// Where the tree fastens a leaf or its flower: on the trunk or the branch, at which level of it, from
// which tree age, and turned by how much against the wood. The tree sets these once and reads them each
// time it grows.
#pragma once

class WoodPlacement {
public:
    // A level of the wood; below 1 it counts back from the wood's current tip.
    void setIndex(int index) { index_ = index; }
    [[nodiscard]] int getIndex() const { return index_; }
    void setBranch(bool branch) { branch_ = branch; }
    [[nodiscard]] bool isBranch() const { return branch_; }
    void setFromAge(int fromAge) { fromAge_ = fromAge; }
    [[nodiscard]] int getFromAge() const { return fromAge_; }
    // Degrees added to the wood's rotation at the level; a leaf and the flower each name it for itself.
    void setAngleToWood(float angle) { angleToWood_ = angle; }
    [[nodiscard]] float getAngleToWood() const { return angleToWood_; }

private:
    int fromAge_ = 0;
    bool branch_ = false;
    int index_ = 0;
    float angleToWood_ = 0.0f;
};
