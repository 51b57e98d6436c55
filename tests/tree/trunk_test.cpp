// The trunk and branch: their lengths, width profile, both trunk arcs and the branch curve, the queries
// the children use, recolouring, and that growing reshapes in place.
#include <gtest/gtest.h>

#include <cmath>

#include "MeshTestSupport.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "tree/DynamicTree.h"

namespace {

using meshtest::near;

// Lets the tests set the age the leaf scale reads, which the growth schedule sets in the game.
class AgedTree : public DynamicTree {
public:
    static AgedTree* create() {
        auto* tree = new AgedTree();
        return mv::Object::adopt(tree, tree->init());
    }
    // Writes the field directly and touches nothing else, so a test can move the age while the
    // height and the points stay as they were.
    void setAgeForTest(int age) { age_ = age; }
    void addLeafForTest(DynamicLeaf* leaf) { leaves_.emplace_back(leaf); }
};

// Applied to the left and right edge points of one level, this gives the width of the wood as
// drawn, which the tests compare with the widths the tree reports.
float distance(mv::Vec2 a, mv::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class TrunkTest : public meshtest::PoolTest {
protected:
    // GoogleTest builds a new fixture for each TEST_F, so every test here starts with its own tree
    // at height 0 and no height carries over from another test.
    mv::Ref<AgedTree> tree = AgedTree::create();
};

TEST_F(TrunkTest, NewTreeHasEveryVertexAtTheOrigin) {
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->getTreeHeight(), 0);
    // The lists have their full size before anything has grown: 1626 is 271 segments of six
    // points, 726 is 121 segments of six, and 2352 is their sum. Growth then moves points instead
    // of adding them.
    EXPECT_EQ(tree->getTrunkPoints().size(), 1626u);
    EXPECT_EQ(tree->getBranchPoints().size(), 726u);
    EXPECT_EQ(tree->getVertexCount(), 2352u);
    for (const auto* list : {&tree->getTrunkPoints(), &tree->getBranchPoints()}) {
        for (mv::Vec2 point : *list) {
            ASSERT_EQ(point, mv::Vec2(0.0f, 0.0f));
        }
    }
    for (const mv::Color4F& color : tree->getTrunkColors()) {
        ASSERT_EQ(color, (mv::Color4F{0.839f, 0.662f, 0.376f, 1.0f}));
    }
}

TEST_F(TrunkTest, BranchLengthFollowsTheTrunkHeight) {
    // The expected branch is the height less 100, held between 0 and 120: 101 gives 1, 219 gives
    // 119, and 245 would give 145 but stays at 120. The cases sit on both sides of each limit.
    const struct {
        int height;
        int branch;
    } cases[] = {{1, 0}, {100, 0}, {101, 1}, {150, 50}, {219, 119}, {220, 120}, {245, 120}, {270, 120}};
    for (const auto& c : cases) {
        tree->setTreeHeight(c.height);
        EXPECT_EQ(tree->getBranchLength(), c.branch) << "height " << c.height;
    }
}

TEST_F(TrunkTest, WidthTapersFromTheFootToTheTip) {
    tree->setTreeHeight(100);
    // The foot widens with the height while the tip stays 4 wide: 28.444 is 4 + 66 * 100 / 270,
    // and the same sum at height 270 gives 70.
    EXPECT_NEAR(tree->getTrunkWidth(0), 28.444f, meshtest::kTolerance);
    EXPECT_NEAR(tree->getTrunkWidth(100), 4.0f, meshtest::kTolerance);
    tree->setTreeHeight(270);
    EXPECT_NEAR(tree->getTrunkWidth(0), 70.0f, meshtest::kTolerance);
    // The cubic is at 0.75 halfway up.
    EXPECT_NEAR(tree->getTrunkWidth(135), 70.0f + (4.0f - 70.0f) * 0.75f, meshtest::kTolerance);
    // The branch starts at half the full trunk's foot width and ends at the same tip width of 4.
    EXPECT_NEAR(tree->getBranchWidth(0), 35.0f, meshtest::kTolerance);
    EXPECT_NEAR(tree->getBranchWidth(120), 4.0f, meshtest::kTolerance);
    // Starts at 1 because each level is compared with the one below it. The comparison is strict,
    // so even two neighbouring levels of equal width fail.
    for (int level = 1; level <= 270; ++level) {
        ASSERT_LT(tree->getTrunkWidth(level), tree->getTrunkWidth(level - 1)) << "level " << level;
    }
}

TEST_F(TrunkTest, FullTrunkFootAndTip) {
    tree->setTreeHeight(270);
    const mv::Vec2 footLeft = tree->getTrunkCoords(0, true);
    const mv::Vec2 footRight = tree->getTrunkCoords(0, false);
    EXPECT_NEAR(distance(footLeft, footRight), 70.0f, meshtest::kTolerance);
    // Along the 45 degree line through the origin, left edge down-left.
    EXPECT_TRUE(near(footLeft, {-24.7487f, -24.7487f}));
    // Each edge lies half the width from the origin: 24.7487 in both x and y is a distance of 35,
    // half of 70.
    EXPECT_TRUE(near(footRight, {24.7487f, 24.7487f}));
    EXPECT_NEAR(distance(tree->getTrunkCoords(270, true), tree->getTrunkCoords(270, false)), 4.0f,
                meshtest::kTolerance);
    EXPECT_NEAR(distance(tree->getBranchCoords(0, true), tree->getBranchCoords(0, false)), 35.0f,
                meshtest::kTolerance);
}

TEST_F(TrunkTest, AxisPointsAndRotationsAtListedLevels) {
    tree->setTreeHeight(270);
    // The trunk turns one degree per level, from -45 at the foot through 0 at level 45 to 65 at
    // level 110, then back the other way: 65 - 160 = -95 at level 270. The listed trunk points fit
    // two arcs of radius 80 that meet at level 110. The branch goes from -85 to -25 over its 120
    // levels, which is half a degree per level, on a radius of 100.
    const struct {
        bool branch;
        int level;
        mv::Vec2 position;
        float rotation;
    } cases[] = {
        {false, 45, {-23.431f, 56.569f}, 0.0f},    {false, 90, {0.0f, 113.137f}, 45.0f},
        {false, 110, {22.759f, 129.073f}, 65.0f},  {false, 270, {-18.023f, 281.273f}, -95.0f},
        {true, 120, {-91.915f, 157.358f}, -25.0f},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(tree->getTreePosition(c.branch, c.level), c.position))
            << (c.branch ? "branch" : "trunk") << " level " << c.level;
        EXPECT_NEAR(tree->getTreeRotation(c.branch, c.level), c.rotation, meshtest::kTolerance)
            << (c.branch ? "branch" : "trunk") << " level " << c.level;
    }
}

TEST_F(TrunkTest, WoodStartsAtTheListedHeadings) {
    tree->setTreeHeight(270);
    // Measures the angle of the line from the left edge to the right edge and negates it, because
    // atan2 counts anticlockwise while the tree's rotations count clockwise. The full trunk's foot
    // runs up and right at 45 degrees, so its heading is -45.
    const auto heading = [](mv::Vec2 left, mv::Vec2 right) {
        return -mv::radiansToDegrees(std::atan2(right.y - left.y, right.x - left.x));
    };
    EXPECT_NEAR(heading(tree->getTrunkCoords(0, true), tree->getTrunkCoords(0, false)), -45.0, 1e-3);
    EXPECT_NEAR(heading(tree->getBranchCoords(0, true), tree->getBranchCoords(0, false)), -85.0, 1e-3);
    // Ties the position query to the outline: an axis point is the midpoint between the left and
    // right edge at the same level.
    EXPECT_TRUE(near(tree->getTreePosition(true, 1),
                     tree->getBranchCoords(1, true) * 0.5f + tree->getBranchCoords(1, false) * 0.5f));
    // The branch leaves the trunk on its axis.
    EXPECT_TRUE(
        near((tree->getBranchCoords(0, true) + tree->getBranchCoords(0, false)) * 0.5f, {-10.0f, 100.0f}));
}

TEST_F(TrunkTest, SegmentsFollowTheirPointOrder) {
    tree->setTreeHeight(10);
    const auto& points = tree->getTrunkPoints();
    for (int i = 0; i < 10; ++i) {
        const std::size_t first = static_cast<std::size_t>(i) * 6;
        const mv::Vec2 lowerLeft = tree->getTrunkCoords(i, true);
        const mv::Vec2 lowerRight = tree->getTrunkCoords(i, false);
        const mv::Vec2 upperLeft = tree->getTrunkCoords(i + 1, true);
        const mv::Vec2 upperRight = tree->getTrunkCoords(i + 1, false);
        // Two triangles that share the diagonal from lower left to upper right. Other tests rely
        // on this order: offsets 0 and 2 are the ends of the lower edge, and offset 5 is the upper
        // right corner. The comparison is exact, so the stored points must equal what
        // getTrunkCoords returns, not merely come close.
        const mv::Vec2 expected[6] = {lowerLeft, upperRight, lowerRight, lowerLeft, upperLeft, upperRight};
        for (std::size_t k = 0; k < 6; ++k) {
            ASSERT_EQ(points[first + k], expected[k]) << "segment " << i << " point " << k;
        }
    }
    // Slots above the height stay at the origin.
    EXPECT_EQ(points[60], mv::Vec2(0.0f, 0.0f));
}

TEST_F(TrunkTest, LoweringTheHeightCollapsesTheWoodGivenUp) {
    tree->setTreeHeight(270);
    tree->setTreeHeight(150);
    EXPECT_EQ(tree->getBranchLength(), 50);
    // These are references, not copies, so the check after the height drops to 0 reads the points
    // as they are then.
    const auto& trunk = tree->getTrunkPoints();
    const auto& branch = tree->getBranchPoints();
    // Segment i takes points 6i to 6i + 5, so at height 150 the first slot given up is 900. The
    // branch is 50 long by then, and its first free slot is 300.
    for (std::size_t i = 150 * 6; i < trunk.size(); ++i) {
        ASSERT_EQ(trunk[i], mv::Vec2(0.0f, 0.0f)) << "trunk point " << i;
    }
    for (std::size_t i = 50 * 6; i < branch.size(); ++i) {
        ASSERT_EQ(branch[i], mv::Vec2(0.0f, 0.0f)) << "branch point " << i;
    }
    // Point 899, the upper right corner of the topmost remaining segment. It guards against a
    // collapse that reaches one segment too far, which the loops above would not notice.
    EXPECT_NE(trunk[149 * 6 + 5], mv::Vec2(0.0f, 0.0f));
    tree->setTreeHeight(0);
    for (mv::Vec2 point : trunk) {
        ASSERT_EQ(point, mv::Vec2(0.0f, 0.0f));
    }
}

TEST_F(TrunkTest, SameHeightLeavesThePointsUntouched) {
    tree->setTreeHeight(150);
    auto& trunk = const_cast<std::vector<mv::Vec2>&>(tree->getTrunkPoints());
    const mv::Vec2 marker{1234.0f, 5678.0f};
    // Plants a value no real shape would have in the foot's lower left corner. Rewriting the
    // points would replace it, so its survival shows that setting the current height again does no
    // work.
    trunk[0] = marker;
    tree->setTreeHeight(150);
    EXPECT_EQ(tree->getTrunkPoints()[0], marker);
}

TEST_F(TrunkTest, GrowingOneUnitWidensEverySegment) {
    tree->setTreeHeight(150);
    std::vector<float> before;
    for (int level = 0; level <= 150; ++level) {
        // Taken from the coordinates at height 150, before the tree grows, because the width at a
        // level depends on the total height as well. Growing by one unit therefore has to rewrite
        // all the segments below, not just add one on top.
        before.push_back(distance(tree->getTrunkCoords(level, true), tree->getTrunkCoords(level, false)));
    }
    tree->setTreeHeight(151);
    const auto& points = tree->getTrunkPoints();
    for (int level = 0; level < 150; ++level) {
        // The stored lower edge of each segment: its first (left) and third (right) points.
        const std::size_t first = static_cast<std::size_t>(level) * 6;
        EXPECT_GT(distance(points[first], points[first + 2]), before[static_cast<std::size_t>(level)])
            << "level " << level;
    }
}

TEST_F(TrunkTest, ReshapingKeepsTheBuffersAndAllocatesNothing) {
    tree->setTreeHeight(100);
    const mv::Vec2* trunkData = tree->getTrunkPoints().data();
    const mv::Vec2* branchData = tree->getBranchPoints().data();
    const std::size_t trunkCapacity = tree->getTrunkPoints().capacity();
    // The pointers and capacities are read before counting starts, with the tree already at height
    // 100, so the cost of creating it and of its first shape stays out of the count.
    const std::size_t bufferCapacity = tree->getCommand().vertexBuffer()->capacity();
    {
        meshtest::AllocationCounter allocations;
        // Covers growth with a partial branch, the branch reaching its full length, the full
        // trunk, a collapse to one segment, and a jump back up from there.
        for (int height : {150, 220, 270, 1, 269}) {
            tree->setTreeHeight(height);
        }
        tree->setBrightness(0.3f);
        EXPECT_EQ(allocations.count(), 0);
    }
    EXPECT_EQ(tree->getTrunkPoints().data(), trunkData);
    EXPECT_EQ(tree->getBranchPoints().data(), branchData);
    EXPECT_EQ(tree->getTrunkPoints().capacity(), trunkCapacity);
    EXPECT_EQ(tree->getVertexCount(), 2352u);
    EXPECT_EQ(tree->getCommand().vertexBuffer()->capacity(), bufferCapacity);
}

TEST_F(TrunkTest, BrightnessScalesTheWoodAndReachesTheLeaves) {
    tree->setTreeHeight(270);
    mv::Ref<DynamicLeaf> leaf = DynamicLeaf::create();
    // The leaf has to be in the tree's list before setBrightness runs, since the last check
    // expects that call to recolour it too.
    tree->addLeafForTest(leaf);
    tree->setBrightness(0.5f);
    // Half of the wood colour a new tree has, such as 0.839 * 0.5 = 0.4195. Alpha stays at 1, so
    // dimming does not make the wood transparent.
    const mv::Color4F expected{0.4195f, 0.331f, 0.188f, 1.0f};
    for (const auto* list : {&tree->getTrunkColors(), &tree->getBranchColors()}) {
        for (const mv::Color4F& color : *list) {
            ASSERT_TRUE(near(color, expected, 1e-6f));
        }
    }
    EXPECT_TRUE(near(leaf->colors()[0], {0.25f, 0.5f, 0.0f, 1.0f}, 1e-6f));
}

TEST_F(TrunkTest, LeafScaleGrowsOverFiftyUnits) {
    // With a start age of 100 the scale is 0 before it, jumps to 0.1 on it, then rises evenly to 1
    // over fifty units: at age 125 it is 0.1 + 0.9 * 25 / 50 = 0.55. From 150 on it stays at 1.
    const struct {
        int age;
        float scale;
    } cases[] = {{99, 0.0f}, {100, 0.1f}, {125, 0.55f}, {150, 1.0f}, {151, 1.0f}, {1000, 1.0f}};
    for (const auto& c : cases) {
        tree->setAgeForTest(c.age);
        EXPECT_NEAR(tree->getLeafScale(100), c.scale, 1e-6f) << "age " << c.age;
    }
}

// Any unintended change of shape shows up here; the values were taken from the shapes checked above.
TEST_F(TrunkTest, ShapeHashesAtChosenHeights) {
    // The heights cover a trunk without a branch, a branch of 50 and the full tree. The trunk's
    // hash is passed into the hashing of the branch points, so one number stands for both lists,
    // including the slots still at the origin.
    const struct {
        int height;
        std::uint64_t hash;
    } cases[] = {{50, 2260251742236881369ull}, {150, 1112940415285511218ull}, {270, 10413826379306161051ull}};
    for (const auto& c : cases) {
        tree->setTreeHeight(c.height);
        const std::uint64_t hash =
            meshtest::hashPoints(tree->getBranchPoints(), meshtest::hashPoints(tree->getTrunkPoints()));
        EXPECT_EQ(hash, c.hash) << "height " << c.height;
    }
}

}  // namespace
