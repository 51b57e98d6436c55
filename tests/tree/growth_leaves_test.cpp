// The growth schedule of the leaves and the flower: the table each follows, where they are placed
// from their start age on, and the flower turning upright and then hanging down.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <vector>

#include "GrowthTest.h"
#include "MeshTestSupport.h"

namespace growthtest {
namespace {

using meshtest::near;

// One row of the growth table: when a child starts, where it sits and how it is drawn.
struct Row {
    // The child is still unplaced at this very age: leaf 1 starts at 1 and leaves the origin at 2.
    int fromAge;
    bool onBranch;
    // Zero is the tip, and a negative index steps back from it, so those leaves travel with the
    // growing end. At age 500 on the trunk, -10 lies about 13.9 from the tip and -20 about 27.8. A
    // positive index marks a place on the wood itself.
    int index;
    // Measured against the direction of the wood at that place, not against the screen: the
    // flower's 45 on a tip turned to -95 gives a rotation of -50.
    float angle;
    // Local z order among the tree's children. The flower's 20 puts it in front of the leaves at
    // 10 and behind the late ones at 30.
    int z;
    friend bool operator==(const Row&, const Row&) = default;
    // Lets a failed comparison print both rows in full instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
        return out << "{from " << row.fromAge << (row.onBranch ? ", branch" : ", trunk") << ", index "
                   << row.index << ", angle " << row.angle << ", z " << row.z << "}";
    }
};

// Names for the onBranch column, so that a row reads as a part of the tree rather than as true or
// false.
constexpr bool kTrunk = false;
constexpr bool kBranch = true;

TEST_F(GrowthTest, EveryLeafAndTheFlowerFollowTheirRowOfTheGrowthTable) {
    // Start age, part, index, angle and z order of each leaf, numbered as the leaves.
    const Row leafRows[] = {
        {1, kTrunk, 0, 0, 10},          // 1
        {30, kTrunk, -1, 45, -10},      // 2
        {60, kTrunk, -1, -45, -10},     // 3
        {60, kTrunk, 40, 70, -10},      // 4
        {90, kTrunk, 40, 115, -10},     // 5
        {80, kTrunk, 50, -50, 10},      // 6
        {110, kTrunk, 50, -95, 10},     // 7
        {100, kBranch, 0, 0, 10},       // 8
        {120, kBranch, -1, 45, -10},    // 9
        {140, kBranch, -1, -45, 10},    // 10
        {150, kBranch, -30, 70, 10},    // 11
        {150, kBranch, -30, 135, -10},  // 12
        {160, kBranch, -30, -75, 10},   // 13
        {130, kTrunk, 120, 60, 10},     // 14
        {160, kTrunk, 120, 105, 10},    // 15
        {150, kTrunk, 140, -60, -10},   // 16
        {160, kTrunk, 140, -105, -10},  // 17
        {170, kTrunk, -10, 65, -10},    // 18
        {180, kTrunk, 170, 50, -10},    // 19
        {180, kTrunk, 170, 100, -10},   // 20
        {200, kTrunk, 190, -45, 10},    // 21
        {200, kTrunk, 190, -125, 10},   // 22
        {195, kTrunk, 190, -90, 10},    // 23
        {210, kTrunk, -20, 60, 10},     // 24
        {210, kTrunk, -20, -90, 10},    // 25
        {210, kTrunk, -20, 105, 10},    // 26
        {235, kTrunk, 214, 45, -10},    // 27
        {240, kTrunk, 212, 90, -10},    // 28
        {245, kTrunk, 210, 135, -10},   // 29
        {601, kBranch, 50, 5, 30},      // 30
        {603, kBranch, 35, 25, 30},     // 31
        {605, kBranch, 5, 35, 30},      // 32
        {610, kTrunk, 90, -5, 30},      // 33
        {607, kTrunk, 75, -20, 30},     // 34
    };
    // Age 0 is enough, because a new tree already holds its leaves and flower with their
    // attributes set.
    const DynamicTree* tree = plant(0);
    const auto& leaves = tree->getLeaves();
    // Asserted rather than expected, since the loop below uses the leaf's number as an index into
    // leafRows.
    ASSERT_EQ(leaves.size(), std::size(leafRows));
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const DynamicLeaf* leaf = leaves[i];
        EXPECT_EQ((Row{leaf->getFromAge(), leaf->isBranch(), leaf->getIndex(), leaf->getLeafAngle(),
                       leaf->getLocalZOrder()}),
                  leafRows[i])
            << "leaf " << i + 1;
    }
    ASSERT_EQ(tree->getFlowers().size(), 1u);
    const Flower* flower = tree->getFlowers().front();
    EXPECT_EQ((Row{flower->getFromAge(), flower->isBranch(), flower->getIndex(), flower->getFlowerAngle(),
                   flower->getLocalZOrder()}),
              (Row{260, kTrunk, 0, 45, 20}));
}

// Leaves that are still to come wait at the origin at scale 0.1, and the flower waits hidden. The
// tree's own fruit pointer stays null for as long as the flower holds the fruit.
TEST_F(GrowthTest, ANewTreeShowsNothing) {
    DynamicTree* tree = plant(0);
    const auto& leaves = tree->getLeaves();
    EXPECT_FALSE(tree->getFlowers().front()->isVisible());
    for (const auto& leaf : leaves) {
        EXPECT_EQ(leaf->getPosition(), mv::Point(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(leaf->getScale(), 0.1f);
    }
    EXPECT_EQ(tree->getFruit(), nullptr);
    EXPECT_EQ(eggChildren(tree), 0) << "the fruit hangs in the flower";
}

TEST_F(GrowthTest, TheFirstLeafIsPlacedFromTheUnitAfterItsStartAge) {
    DynamicTree* tree = plant(1);
    EXPECT_EQ(tree->getTreeHeight(), 1);
    EXPECT_EQ(tree->getLeaves()[0]->getPosition(), mv::Point(0.0f, 0.0f)) << "starts at 1, not yet past it";
    tree->grow(1);
    const DynamicLeaf* first = tree->getLeaves()[0];
    EXPECT_TRUE(near(first->getPosition(), {-1.940f, 2.009f}, kPlaced)) << "rides on the tip";
    // One unit past the start age is a fiftieth of the way from 0.1 to 1, so the scale is 0.118.
    EXPECT_FLOAT_EQ(first->getScale(), 0.1f + 0.9f / 50.0f);
}

TEST_F(GrowthTest, ATreeCreatedAt500HasItsLeavesOutAndTheFlowerInBloom) {
    // Position and rotation of the 29 leaves that grow with the wood, in table order: the first rides
    // on the trunk's tip, the eighth on the branch's.
    const struct {
        float x;
        float y;
        float rotation;
    } placed[] = {
        {-18.023f, 281.273f, -95.0f},  {-16.631f, 281.383f, -49.0f}, {-16.631f, 281.383f, -139.0f},
        {-23.127f, 49.596f, 65.0f},    {-23.127f, 49.596f, 110.0f},  {-23.127f, 63.541f, -45.0f},
        {-23.127f, 63.541f, -90.0f},   {-91.915f, 157.358f, -25.0f}, {-91.543f, 156.568f, 19.5f},
        {-91.543f, 156.568f, -70.5f},  {-77.889f, 135.341f, 30.0f},  {-77.889f, 135.341f, 95.0f},
        {-77.889f, 135.341f, -115.0f}, {34.836f, 136.046f, 115.0f},  {34.836f, 136.046f, 160.0f},
        {54.482f, 155.692f, -25.0f},   {54.482f, 155.692f, -70.0f},  {-4.078f, 281.273f, -20.0f},
        {68.645f, 194.605f, 55.0f},    {68.645f, 194.605f, 105.0f},  {66.224f, 222.283f, -60.0f},
        {66.224f, 222.283f, -140.0f},  {66.224f, 222.283f, -105.0f}, {9.655f, 278.852f, -15.0f},
        {9.655f, 278.852f, -165.0f},   {9.655f, 278.852f, 30.0f},    {51.121f, 251.923f, 6.0f},
        {52.840f, 249.723f, 53.0f},    {54.482f, 247.464f, 100.0f},
    };
    DynamicTree* tree = plant(500);
    const auto& leaves = tree->getLeaves();
    // The 29 placed leaves and the 5 late ones must make up all 34, which keeps both loops below
    // within the list.
    ASSERT_EQ(leaves.size(), std::size(placed) + kLateLeaves);
    for (std::size_t i = 0; i < std::size(placed); ++i) {
        const DynamicLeaf* leaf = leaves[i];
        EXPECT_TRUE(near(leaf->getPosition(), {placed[i].x, placed[i].y}, kPlaced)) << "leaf " << i + 1;
        EXPECT_NEAR(leaf->getRotation(), placed[i].rotation, kPlaced) << "leaf " << i + 1;
        // The last of these leaves starts at 245, so at 500 they have all long been fully grown.
        EXPECT_FLOAT_EQ(leaf->getScale(), 1.0f) << "leaf " << i + 1;
    }
    for (std::size_t i = std::size(placed); i < leaves.size(); ++i) {
        // The late leaves start at 601 or after, so at 500 they look as they do on a new tree.
        EXPECT_EQ(leaves[i]->getPosition(), mv::Point(0.0f, 0.0f)) << "leaf " << i + 1 << " is still to come";
        EXPECT_FLOAT_EQ(leaves[i]->getScale(), 0.1f);
    }
    const Flower* flower = tree->getFlowers().front();
    EXPECT_TRUE(flower->isVisible());
    EXPECT_EQ(flower->getAge(), 500);
    // The flower angle of 45 added to the tip's turn of -95.
    EXPECT_NEAR(flower->getRotation(), -50.0f, 1e-3f);
    EXPECT_TRUE(near(flower->getPosition(), {-18.023f, 281.273f}, kPlaced)) << "on the trunk's tip";
    EXPECT_TRUE(flower->getFruit()->isVisible()) << "the wilted flower bears its fruit";
    EXPECT_EQ(tree->getFruit(), nullptr);
    EXPECT_EQ(birdOf(tree), nullptr);
}

// Any change to the table or to the placement shows here; the hashes are those of the tree as built.
TEST_F(GrowthTest, PlacementHashesAtChosenAges) {
    // At 75 four leaves are out. At 160 the leaves that start at 160 are still waiting, which
    // guards the boundary. At 330 the leaves on the wood are full-grown and the flower has
    // started, and at 620 the late leaves are out but only partly grown.
    const struct {
        int age;
        std::uint64_t hash;
    } cases[] = {{75, 5996511707623631469ull},
                 {160, 8220006717157249303ull},
                 {330, 17919696360071192366ull},
                 {620, 5531670679801624256ull}};
    for (const auto& c : cases) {
        const DynamicTree* tree = plant(c.age);
        std::vector<mv::Vec2> placed;
        for (const auto& leaf : tree->getLeaves()) {
            placed.push_back(leaf->getPosition());
            // Rotation and scale travel as one Vec2, so that a leaf adds two entries to the list.
            // The stored hashes belong to this layout and order, and to the flower coming last.
            placed.emplace_back(leaf->getRotation(), leaf->getScale());
        }
        const Flower* flower = tree->getFlowers().front();
        placed.push_back(flower->getPosition());
        placed.emplace_back(flower->getRotation(), flower->getScale());
        // The hash of the trunk's points is passed on as the start of the second hash, so one
        // number covers both the wood of the trunk and the children. The branch enters only
        // through the leaves that sit on it.
        const std::uint64_t hash = meshtest::hashPoints(placed, meshtest::hashPoints(tree->getTrunkPoints()));
        EXPECT_EQ(hash, c.hash) << "age " << c.age;
    }
}

TEST_F(GrowthTest, TheFlowerTurnsUprightAndThenHangsDown) {
    const struct {
        int age;
        // From 510 to 540 the angle falls from 45 to 0, or 1.5 a unit, so 525 gives 22.5. From 540
        // to 600 it falls to -75, or 1.25 a unit, so 570 gives -37.5, and after that it holds.
        float angle;
    } cases[] = {{510, 45.0f}, {525, 22.5f}, {540, 0.0f}, {570, -37.5f}, {600, -75.0f}, {650, -75.0f}};
    // One tree is raised through the ages in turn, so the angle must follow from the age that is
    // set and not from how many units were grown at a time.
    DynamicTree* tree = plant(500);
    for (const auto& c : cases) {
        tree->setAge(c.age);
        const Flower* flower = tree->getFlowers().front();
        EXPECT_NEAR(flower->getFlowerAngle(), c.angle, 1e-3f) << "age " << c.age;
        // At 600 this is -75 - 95 = -170, the hanging position from which the fruit later drops.
        EXPECT_NEAR(flower->getRotation(), c.angle - 95.0f, 1e-3f)
            << "on the tip, turned to -95; age " << c.age;
    }
}

}  // namespace
}  // namespace growthtest
