// The garden's tree: a mesh node whose own triangles are a curved trunk and one side branch, both
// tapering to a point. Leaves, the flower and the eggs are its children and ask it where they sit.
#pragma once

#include <array>
#include <vector>

#include "engine/Ref.h"
#include "scenery/Bird2.h"
#include "scenery/Egg.h"
#include "scenery/MeshNode.h"
#include "tree/DynamicLeaf.h"
#include "tree/Flower.h"

class DynamicTree : public MeshNode {
public:
    // Segment slots, one more than the longest trunk and branch: the last slot is never shaped.
    static constexpr int kTrunkSlots = 271;
    static constexpr int kBranchSlots = 121;
    static constexpr int kMaxTreeHeight = kTrunkSlots - 1;
    static constexpr int kMaxBranchLength = kBranchSlots - 1;
    static constexpr int kPointsPerSegment = 6;

    static DynamicTree* create();

    // Reshapes trunk and branch for `height` trunk segments (0 to 270); the branch follows from it.
    // Segments given up by a lower height collapse to the origin.
    void setTreeHeight(int height);
    [[nodiscard]] int getTreeHeight() const { return treeHeight_; }
    [[nodiscard]] int getBranchLength() const { return branchLength_; }

    [[nodiscard]] float getTrunkWidth(int level) const;
    [[nodiscard]] float getBranchWidth(int level) const;
    [[nodiscard]] mv::Vec2 getTrunkCoords(int level, bool left) const;
    [[nodiscard]] mv::Vec2 getBranchCoords(int level, bool left) const;

    // The axis point and the node rotation (degrees, clockwise) that line a child up with the wood at
    // `level`, 1 up to the segments in use on that part.
    [[nodiscard]] mv::Vec2 getTreePosition(bool onBranch, int level) const;
    [[nodiscard]] float getTreeRotation(bool onBranch, int level) const;
    // The growth scale of a leaf that starts at `fromAge`: 0.1 to 1 over the following 50 age units.
    [[nodiscard]] float getLeafScale(int fromAge) const;

    // Recolours the wood in full, used slots or not, and passes the value on to the children.
    void setBrightness(float brightness);

    // [SECTION] Growth
    // Everything below follows from the age alone; the tree holds no timers of its own.
    static constexpr int kLeafCount = 34;
    // The look stops changing at this age.
    static constexpr int kFullAge = 1080;
    static constexpr int kHatchAge = 1021;

    // The same age again changes nothing. A lower age gives the tree a tree of that age would have:
    // new foliage, no eggs, and a bird only from the hatching age on. From that age on the bird is
    // there however the age was reached, as growing there would have left it.
    void setAge(int age);
    void grow(int amount);
    // Steps the mosaic of the cracking shell, once its pieces exist.
    void updateEgg();
    // Builds the bird before it hatches, while the scene is being built, so that loading its images
    // does not hold up the growth step in which it appears.
    void prepareHatching();

    [[nodiscard]] int getAge() const { return age_; }
    [[nodiscard]] const std::vector<mv::Ref<DynamicLeaf>>& getLeaves() const { return leaves_; }
    [[nodiscard]] const std::vector<mv::Ref<Flower>>& getFlowers() const { return flowers_; }
    [[nodiscard]] Egg* getFruit() const { return fruit_.get(); }
    [[nodiscard]] const std::array<mv::Ref<Egg>, 2>& getShellHalves() const { return shellHalves_; }
    [[nodiscard]] const std::array<mv::Ref<Egg>, 4>& getShellPieces() const { return shellPieces_; }
    [[nodiscard]] const mv::Color4F& getTrunkColor() const { return trunkColor_; }
    [[nodiscard]] const std::vector<mv::Vec2>& getTrunkPoints() const { return points(kTrunkList); }
    [[nodiscard]] const std::vector<mv::Vec2>& getBranchPoints() const { return points(kBranchList); }
    [[nodiscard]] const std::vector<mv::Color4F>& getTrunkColors() const { return colors(kTrunkList); }
    [[nodiscard]] const std::vector<mv::Color4F>& getBranchColors() const { return colors(kBranchList); }

protected:
    DynamicTree();
    bool init() override;
    void initTrunk();
    void initLeaves();
    void addLeaf(int fromAge, bool onBranch, int index, float angle, int z);
    void addFlower(int fromAge, bool onBranch, int index, float angle);
    // Brings every child in line with the age.
    void updateAll();
    // Sets `child` (a leaf or the flower) on the wood where its placement says, turned with the wood.
    void fastenToWood(mv::Node& child, const WoodPlacement& placement) const;
    void updateLeaf(DynamicLeaf* leaf);
    void updateFlower(Flower* flower);
    // Lays the cracked shell over the fruit: two halves over four quarter pieces.
    void createEggShells();

    static constexpr int kTrunkList = 0;
    static constexpr int kBranchList = 1;

    int age_ = 0;
    // The age before the last change, 0 when the change lowered it (the tree started over).
    int ageBefore_ = 0;
    int treeHeight_ = 0;
    int branchLength_ = 0;
    float trunkWidth_ = 0.0f;
    float tipWidth_ = 0.0f;
    float branchWidth_ = 0.0f;
    mv::Color4F trunkColor_{0.839f, 0.662f, 0.376f, 1.0f};
    float brightness_ = 1.0f;
    mv::Vec2 branchOrigin_{0.0f, 0.0f};
    std::vector<mv::Ref<DynamicLeaf>> leaves_;
    std::vector<mv::Ref<Flower>> flowers_;
    mv::Ref<Egg> fruit_;
    std::array<mv::Ref<Egg>, 2> shellHalves_;
    std::array<mv::Ref<Egg>, 4> shellPieces_;
    mv::Ref<Bird2> hatchling_;  // built ahead of its hatching; not yet a child

private:
    // [SECTION] Growth helpers, DynamicTreeGrowth.cpp
    void changeAge(int age);
    // Replaces leaves, flower, eggs and bird by those of a new tree.
    void resetGrowth();
    void removeEggs();
    // Takes the first flower's fruit over as a child of the tree, where it hung and turned tip up.
    void takeFruit(mv::Point position);
    [[nodiscard]] float firstFlowerAngle() const;
    void updateEggSequence();
    void updateShellHalves();
    void updateShellPieces();
    void updateBird();
    // Adds the bird above the fruit, folded.
    Bird2* hatch();
    // The level a child's index points at: counted back from the current tip when below 1.
    [[nodiscard]] int childLevel(bool onBranch, int index) const;

    // Writes the six points of segment `segment` from the edge points of its two levels.
    void shapeSegment(int list, int segment, mv::Vec2 lowerLeft, mv::Vec2 lowerRight, mv::Vec2 upperLeft,
                      mv::Vec2 upperRight);
    // Puts segments [firstSegment, endSegment) back at the origin, where they draw nothing.
    void collapseSegments(int list, int firstSegment, int endSegment);
    // Where a child's level lands in a list: the left and right edge points stored for that level.
    [[nodiscard]] std::pair<mv::Vec2, mv::Vec2> levelEdges(bool onBranch, int level) const;
};
