// The growth schedule: the leaves and the flower a tree has at an age, the fruit's drop into the fork,
// the cracking egg and the bird, with the actions stepped by the headless driver as the garden does.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "MeshTestSupport.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "scenery/Bird2.h"
#include "tree/DynamicTree.h"

namespace {

using meshtest::near;
using mv::skeleton::SkeletonFactory;

// Plants trees in a scene run by a headless driver and checks what stands where at chosen ages,
// from the first leaf to the flying bird. A tree reaches an age either at one go, by setAge or a
// large grow, or unit by unit with 0.1 s of driver time after each. The fruit's fall and the
// bird's fade are actions, so they move on only when the driver advances, whatever the age says.
// Look and BirdLook copy the state of a tree into plain values, so that grown, created and lowered
// trees can be compared with one ==.
constexpr mv::Point kFork{-35.0f, 110.0f};
// The garden grows one unit every 0.1 s.
constexpr float kSecondsPerUnit = 0.1f;
// The last five leaves of the table start at 601 or later, so at 500 they have yet to come.
constexpr int kLateLeaves = 5;
// Places written down to three decimals.
constexpr float kPlaced = 0.01f;
// Where the fruit hangs from the flower that has turned down: the flower at the trunk's tip
// (-18.023, 281.273) turned to -170, its fruit 135 below it along the flower.
constexpr mv::Point kHung{-41.466f, 148.324f};
// The flower's rotation + 180: its narrow end up.
constexpr float kFruitRotation = 10.0f;

// Null until the tree has a child named "bird" that is a Bird2, which the tests read as not
// hatched; the cast of a null child is null too.
Bird2* birdOf(const DynamicTree* tree) {
    return dynamic_cast<Bird2*>(tree->getChildByName("bird"));
}

// What a viewer can see of the bird: none, folded (the first frame of "unfold", stopped), unfolding or
// flying, and how far it has faded in.
struct BirdLook {
    // The defaults stand for a tree without a bird, so two such trees compare equal.
    bool exists = false;
    mv::Point position{0.0f, 0.0f};
    int opacity = 0;
    std::string animation;
    bool playing = false;

    static BirdLook of(const DynamicTree* tree) {
        BirdLook look;
        const Bird2* bird = birdOf(tree);
        if (!bird) {
            return look;
        }
        look.exists = true;
        look.position = bird->getPosition();
        look.opacity = bird->getDisplay()->getDisplayedOpacity();
        const auto& player = bird->getDisplay()->getArmature().player();
        look.animation = player.animation() ? player.animation()->name : "";
        look.playing = player.isPlaying();
        return look;
    }
    // Compared field by field and exactly, floats included; a field added later joins in by
    // itself.
    friend bool operator==(const BirdLook&, const BirdLook&) = default;
};

// Counts direct children only, so a fruit still in its flower is left out. A tree with its shell
// ready gives 7: the fruit, two halves and four pieces.
int eggChildren(const DynamicTree* tree) {
    int eggs = 0;
    for (const mv::Node* child : tree->getChildren()) {
        eggs += dynamic_cast<const Egg*>(child) != nullptr ? 1 : 0;
    }
    return eggs;
}

class GrowthTest : public ::testing::Test {
protected:
    void SetUp() override {
        mv::setLogQuiet(true);
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        ASSERT_TRUE(driver_.ok());
        // Seeded before a tree is made, so that random draws repeat from run to run.
        mv::Random::seed48(20261223);
        // The bird must be loaded before a tree reaches 1021, when it hatches; TearDown empties
        // the shared factory, so each test loads it anew.
        ASSERT_TRUE(meshtest::loadBird());
        scene_ = mv::Scene::create();
        driver_.show(scene_);
    }
    void TearDown() override { SkeletonFactory::getInstance().clear(); }

    // A tree in the running scene, so that its actions run as the driver steps.
    DynamicTree* plant(int age) {
        DynamicTree* tree = DynamicTree::create();
        // EXPECT and not ASSERT, since GoogleTest's fatal checks cannot be used in a function that
        // returns a value.
        EXPECT_NE(tree, nullptr);
        scene_->addChild(tree);
        // The age comes after addChild, so that an action it starts, such as the fall at 700,
        // starts on a tree already in the scene.
        tree->setAge(age);
        return tree;
    }
    // Gives each unit its 0.1 s, so actions keep pace with the age: 20 units let a 2 s fall
    // finish. A tree at or past `age` is left alone.
    void growTo(DynamicTree* tree, int age) {
        while (tree->getAge() < age) {
            tree->grow(1);
            driver_.advance(kSecondsPerUnit);
        }
    }

    mv::HeadlessDriver driver_{{mv::RendererKind::Recording}};
    mv::Scene* scene_ = nullptr;
};

// Everything a viewer of the tree can see, for comparing two trees.
struct Look {
    // The trunk's hash seeds the branch's, so one number covers both sets of points.
    std::uint64_t wood = 0;
    std::vector<std::tuple<float, float, float, float>> leaves;  // x, y, rotation, scale
    bool flowerVisible = false;
    mv::Point flowerPosition{0.0f, 0.0f};
    float flowerRotation = 0.0f;
    int flowerAge = 0;
    bool flowerHasFruit = false;
    bool fruit = false;
    bool fruitVisible = false;
    mv::Point fruitPosition{0.0f, 0.0f};
    int eggs = 0;
    BirdLook bird;
    std::size_t children = 0;

    static Look of(const DynamicTree* tree) {
        Look look;
        look.wood =
            meshtest::hashPoints(tree->getBranchPoints(), meshtest::hashPoints(tree->getTrunkPoints()));
        for (const auto& leaf : tree->getLeaves()) {
            look.leaves.emplace_back(leaf->getPositionX(), leaf->getPositionY(), leaf->getRotation(),
                                     leaf->getScale());
        }
        const Flower* flower = tree->getFlowers().front();
        look.flowerVisible = flower->isVisible();
        look.flowerPosition = flower->getPosition();
        look.flowerRotation = flower->getRotation();
        look.flowerAge = flower->getAge();
        look.flowerHasFruit = flower->getFruit() != nullptr;
        look.fruit = tree->getFruit() != nullptr;
        // Without a fruit the two fields keep their defaults, so nothing is read through null and
        // fruitless trees still match.
        if (look.fruit) {
            look.fruitVisible = tree->getFruit()->isVisible();
            look.fruitPosition = tree->getFruit()->getPosition();
        }
        look.eggs = eggChildren(tree);
        look.bird = BirdLook::of(tree);
        look.children = tree->getChildrenCount();
        return look;
    }
    // No tolerance: two trees match only if their floats are exactly equal. The shells enter by
    // the counts `eggs` and `children`, not by where they sit.
    friend bool operator==(const Look&, const Look&) = default;
};

// One row of the growth table: when a child starts, where it sits and how it is drawn.
struct Row {
    int fromAge;
    bool onBranch;
    // 0 puts the child on the tip itself, and negative values lie back along the wood from it: at
    // age 500 the trunk's tip is at x -18.023, while the leaves with -1, -10 and -20 are at x
    // -16.631, -4.078 and 9.655.
    int index;
    float angle;
    int z;
    friend bool operator==(const Row&, const Row&) = default;
    // GoogleTest picks this up to print a row that differs; without it the message would show raw
    // bytes.
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
        return out << "{from " << row.fromAge << (row.onBranch ? ", branch" : ", trunk") << ", index "
                   << row.index << ", angle " << row.angle << ", z " << row.z << "}";
    }
};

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
    const DynamicTree* tree = plant(0);
    const auto& leaves = tree->getLeaves();
    // Stops here on a wrong number of leaves, before the loop could index past the end of
    // leafRows.
    ASSERT_EQ(leaves.size(), std::size(leafRows));
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const DynamicLeaf* leaf = leaves[i];
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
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
    // One unit of the 50 a leaf takes to grow: 0.1 + 0.018 = 0.118.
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
    ASSERT_EQ(leaves.size(), std::size(placed) + kLateLeaves);
    for (std::size_t i = 0; i < std::size(placed); ++i) {
        const DynamicLeaf* leaf = leaves[i];
        EXPECT_TRUE(near(leaf->getPosition(), {placed[i].x, placed[i].y}, kPlaced)) << "leaf " << i + 1;
        // A leaf's rotation is its table angle plus the turn of the wood where it sits: leaves 2
        // and 3 share a point, and their 45 and -45 come out as -49 and -139, both a turn of -94.
        EXPECT_NEAR(leaf->getRotation(), placed[i].rotation, kPlaced) << "leaf " << i + 1;
        EXPECT_FLOAT_EQ(leaf->getScale(), 1.0f) << "leaf " << i + 1;
    }
    for (std::size_t i = std::size(placed); i < leaves.size(); ++i) {
        EXPECT_EQ(leaves[i]->getPosition(), mv::Point(0.0f, 0.0f)) << "leaf " << i + 1 << " is still to come";
        EXPECT_FLOAT_EQ(leaves[i]->getScale(), 0.1f);
    }
    const Flower* flower = tree->getFlowers().front();
    EXPECT_TRUE(flower->isVisible());
    EXPECT_EQ(flower->getAge(), 500);
    // The flower's angle of 45 plus the tip's turn of -95.
    EXPECT_NEAR(flower->getRotation(), -50.0f, 1e-3f);
    EXPECT_TRUE(near(flower->getPosition(), {-18.023f, 281.273f}, kPlaced)) << "on the trunk's tip";
    EXPECT_TRUE(flower->getFruit()->isVisible()) << "the wilted flower bears its fruit";
    EXPECT_EQ(tree->getFruit(), nullptr);
    EXPECT_EQ(birdOf(tree), nullptr);
}

// Any change to the table or to the placement shows here; the hashes are those of the tree as built.
TEST_F(GrowthTest, PlacementHashesAtChosenAges) {
    const struct {
        int age;
        std::uint64_t hash;
    } cases[] = {{75, 5996511707623631469ull},
                 {160, 8220006717157249303ull},
                 {330, 17919696360071192366ull},
                 {620, 5531670679801624256ull}};
    for (const auto& c : cases) {
        const DynamicTree* tree = plant(c.age);
        // Two entries for each leaf, its position and then its rotation and scale packed as a
        // second Vec2, with the flower's pair at the end; a new order would change the hashes.
        std::vector<mv::Vec2> placed;
        for (const auto& leaf : tree->getLeaves()) {
            placed.push_back(leaf->getPosition());
            placed.emplace_back(leaf->getRotation(), leaf->getScale());
        }
        const Flower* flower = tree->getFlowers().front();
        placed.push_back(flower->getPosition());
        placed.emplace_back(flower->getRotation(), flower->getScale());
        // Of the wood, the trunk's points alone are hashed; the branch shows through the leaves it
        // carries.
        const std::uint64_t hash = meshtest::hashPoints(placed, meshtest::hashPoints(tree->getTrunkPoints()));
        EXPECT_EQ(hash, c.hash) << "age " << c.age;
    }
}

TEST_F(GrowthTest, TheFlowerTurnsUprightAndThenHangsDown) {
    // The angle falls from 45 to 0 over 510 to 540 and on to -75 by 600, then stays: 525 gives 45
    // * 15 / 30 = 22.5, and 570 gives -75 * 30 / 60 = -37.5.
    const struct {
        int age;
        float angle;
    } cases[] = {{510, 45.0f}, {525, 22.5f}, {540, 0.0f}, {570, -37.5f}, {600, -75.0f}, {650, -75.0f}};
    DynamicTree* tree = plant(500);
    for (const auto& c : cases) {
        tree->setAge(c.age);
        const Flower* flower = tree->getFlowers().front();
        EXPECT_NEAR(flower->getFlowerAngle(), c.angle, 1e-3f) << "age " << c.age;
        EXPECT_NEAR(flower->getRotation(), c.angle - 95.0f, 1e-3f)
            << "on the tip, turned to -95; age " << c.age;
    }
}

TEST_F(GrowthTest, ATreeCreatedAt900HasItsFruitInTheForkAndTheShellReady) {
    DynamicTree* tree = plant(900);
    const Flower* flower = tree->getFlowers().front();
    Egg* fruit = tree->getFruit();
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(flower->getFruit(), nullptr) << "taken over from the flower";
    EXPECT_EQ(fruit->getParent(), tree);
    // Compared exactly: a tree that starts here is set in the fork, not moved there by an action.
    EXPECT_EQ(fruit->getPosition(), kFork);
    EXPECT_TRUE(fruit->isVisible());
    // The flower hung at -75 - 95 = -170, and 180 more gives 10.
    EXPECT_NEAR(fruit->getRotation(), kFruitRotation, 1e-3f);
    EXPECT_FLOAT_EQ(fruit->getScale(), 0.95f) << "it stands for the chick now";
    EXPECT_EQ(fruit->getNumberOfRunningActions(), 0u) << "no fall for a tree that starts here";
    EXPECT_EQ(fruit->getLocalZOrder(), 20);
    for (const auto& half : tree->getShellHalves()) {
        ASSERT_TRUE(half);
        EXPECT_FALSE(half->isVisible());
        EXPECT_EQ(half->getLocalZOrder(), 22);
    }
    for (const auto& piece : tree->getShellPieces()) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->getColorMode(), EggColorMode::Mosaic);
        EXPECT_EQ(piece->getLocalZOrder(), 21);
        EXPECT_EQ(piece->getPosition(), kFork) << "not yet apart";
        EXPECT_FLOAT_EQ(piece->getScale(), 0.95f);
    }
    EXPECT_EQ(eggChildren(tree), 7);
    EXPECT_EQ(birdOf(tree), nullptr);
}

TEST_F(GrowthTest, ATreeCreatedAt1080KeepsOnlyTheHiddenFruitAndHalves) {
    DynamicTree* tree = plant(1080);
    ASSERT_NE(tree->getFruit(), nullptr);
    EXPECT_FALSE(tree->getFruit()->isVisible());
    for (const auto& piece : tree->getShellPieces()) {
        // The references are emptied, not just the pieces hidden, which takes the eggs from 7 to
        // 3.
        EXPECT_FALSE(piece);
    }
    for (const auto& half : tree->getShellHalves()) {
        ASSERT_TRUE(half);
        EXPECT_FALSE(half->isVisible());
    }
    EXPECT_EQ(eggChildren(tree), 3);
    for (const auto& leaf : tree->getLeaves()) {
        EXPECT_FLOAT_EQ(leaf->getScale(), 1.0f);
    }
}

TEST_F(GrowthTest, Growing680To681DropsTheFruitWithABounceAndCracksItOnLanding) {
    DynamicTree* tree = plant(680);
    tree->grow(1);
    Egg* fruit = tree->getFruit();
    ASSERT_NE(fruit, nullptr);
    // Traced from the tip (-18.023, 281.273), with the flower 10 degrees off straight down: 135 *
    // sin 10 = 23.443 to the left and 135 * cos 10 = 132.949 down give (-41.466, 148.324). Taking
    // the fruit over from the flower must not shift it.
    EXPECT_TRUE(near(fruit->getPosition(), kHung, kPlaced)) << "it starts where it hung";
    EXPECT_NEAR(fruit->getRotation(), kFruitRotation, 1e-3f) << "narrow end up";
    EXPECT_TRUE(fruit->isVisible());
    EXPECT_FALSE(tree->getShellHalves()[0]);

    driver_.advance(1.0f);
    EXPECT_LT(fruit->getPositionY(), kHung.y);
    EXPECT_FALSE(tree->getShellHalves()[0]) << "still falling";
    // 2.05 s in all, just past the 2 s fall, so the landing and the cracking it sets off have both
    // run.
    driver_.advance(1.05f);
    EXPECT_EQ(fruit->getPosition(), kFork);
    ASSERT_TRUE(tree->getShellHalves()[0]) << "cracked on landing";
    EXPECT_EQ(tree->getShellHalves()[0]->getPosition(), kFork);
    EXPECT_EQ(tree->getShellPieces()[3]->getRotation(), fruit->getRotation());
    EXPECT_EQ(eggChildren(tree), 7);
    EXPECT_EQ(fruit->getColorMode(), EggColorMode::Solid);
}

TEST_F(GrowthTest, ATreeCreatedDuringTheDropStillShowsItsFruitFalling) {
    // 700 lies between the start of the drop at 681 and the landing at 702; the tree starts the
    // fall afresh from the flower, and the 2.1 s below cover all of it.
    DynamicTree* tree = plant(700);
    Egg* fruit = tree->getFruit();
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(fruit->isVisible());
    const Flower* flower = tree->getFlowers().front();
    EXPECT_TRUE(flower->isVisible());
    EXPECT_TRUE(near(fruit->getPosition(), kHung, kPlaced)) << "falls from the flower at the trunk's tip";
    driver_.advance(2.1f);
    EXPECT_EQ(fruit->getPosition(), kFork);
    EXPECT_TRUE(tree->getShellHalves()[0]);
}

TEST_F(GrowthTest, GrownUnitByUnitTheEggCracksAndTheBirdHatches) {
    DynamicTree* tree = plant(0);
    int eggsSeenAfterLanding = -1;
    // Each turn grows, checks and only then lets 0.1 s pass, so a check at some age sees the time
    // of the earlier turns and not its own.
    for (int age = 1; age <= 1080; ++age) {
        tree->grow(1);
        ASSERT_EQ(tree->getAge(), age);
        const auto& halves = tree->getShellHalves();
        const auto& pieces = tree->getShellPieces();
        // The drop starts at 681, and the turns 681 to 701 have since given 21 * 0.1 = 2.1 s,
        // enough for the 2 s fall.
        if (age == 702) {
            ASSERT_TRUE(halves[0]) << "landed after 2 s";
            eggsSeenAfterLanding = eggChildren(tree);
        }
        if (age > 702 && age < 1080) {
            ASSERT_EQ(eggChildren(tree), eggsSeenAfterLanding) << "shells made once; age " << age;
        }
        if (age == 760) {
            EXPECT_EQ(pieces[0]->getColorMode(), EggColorMode::Solid);
            EXPECT_EQ(halves[0]->getPosition(), kFork - mv::Point(0.5f, 0.0f)) << "a crack 1 wide";
        }
        if (age == 790) {
            EXPECT_EQ(pieces[2]->getColorMode(), EggColorMode::Mosaic);
        }
        // The fruit stands at 10, so the halves come to 10 - 22 = -12 and 10 + 22 = 32.
        if (age == 870) {
            // Halfway through the tilt: the fruit's rotation -+ (2 + 20).
            EXPECT_NEAR(halves[0]->getRotation(), -12.0f, 1e-3f);
            EXPECT_NEAR(halves[1]->getRotation(), 32.0f, 1e-3f);
            EXPECT_TRUE(halves[1]->isVisible());
        }
        if (age == 900) {
            EXPECT_FALSE(halves[0]->isVisible());
            EXPECT_FALSE(halves[1]->isVisible());
        }
        if (age == 950) {
            // The pieces part in two moves, first up or down by 1.5, then by 1000 sideways by 1 as
            // well.
            EXPECT_EQ(pieces[0]->getPosition(), kFork + mv::Point(0.0f, 1.5f));
            EXPECT_EQ(pieces[3]->getPosition(), kFork - mv::Point(0.0f, 1.5f));
        }
        if (age == 1000) {
            EXPECT_EQ(pieces[1]->getPosition(), kFork + mv::Point(1.0f, 1.5f));
            EXPECT_EQ(pieces[2]->getPosition(), kFork + mv::Point(-1.0f, -1.5f));
        }
        if (age == 1020) {
            EXPECT_EQ(birdOf(tree), nullptr);
        }
        if (age == 1021) {
            Bird2* bird = birdOf(tree);
            ASSERT_NE(bird, nullptr) << "hatched";
            EXPECT_EQ(bird->getPosition(), kFork + mv::Point(20.0f, 100.0f));
            EXPECT_EQ(bird->getLocalZOrder(), 200);
            // The bird came with the grow call of this very turn, before the driver has stepped
            // its fade, so it is still at 0.
            EXPECT_EQ(bird->getDisplay()->getOpacity(), 0) << "fading in";
        }
        if (age == 1041) {
            const auto& player = birdOf(tree)->getDisplay()->getArmature().player();
            // 20 turns of 0.1 s after 1021 give 2 s, by which the fade is over.
            EXPECT_EQ(birdOf(tree)->getDisplay()->getOpacity(), 255);
            ASSERT_NE(player.animation(), nullptr);
            EXPECT_EQ(player.animation()->name, "unfold");
            EXPECT_TRUE(player.isPlaying()) << "the wings open";
        }
        if (age == 1050) {
            // Halfway through moving off and fading: piece 0 is at (-1 - 10, 1.5 + 10) from the
            // fork, which is (-46, 121.5), with an alpha of 0.5.
            const float t = 0.5f;
            EXPECT_FLOAT_EQ(pieces[0]->getAlpha(), 1.0f - t);
            EXPECT_FLOAT_EQ(tree->getFruit()->getAlpha(), 0.0f);
            EXPECT_TRUE(
                near(pieces[0]->getPosition(), kFork + mv::Point(-1.0f - 20.0f * t, 1.5f + 20.0f * t)));
            EXPECT_TRUE(
                near(pieces[3]->getPosition(), kFork + mv::Point(1.0f + 20.0f * t, -1.5f - 20.0f * t)));
        }
        driver_.advance(kSecondsPerUnit);
    }
    for (const auto& piece : tree->getShellPieces()) {
        EXPECT_FALSE(piece) << "removed at 1080";
    }
    EXPECT_FALSE(tree->getFruit()->isVisible());
    ASSERT_NE(birdOf(tree), nullptr) << "the bird stays";
    EXPECT_EQ(birdOf(tree)->getDisplay()->getArmature().player().animation()->name, "flying");

    // Taken after the last turn's 0.1 s, and matched against a tree made at 1080 that has had no
    // time of its own.
    const Look grown = Look::of(tree);
    EXPECT_EQ(grown.bird.opacity, 255);
    EXPECT_EQ(grown, Look::of(plant(1080))) << "growing and creating reach the same tree, bird and all";
}

// A tree that comes to an age at one go has the bird that growing there would have left: folded and
// in full view until its wings would have opened, flying from then on, with no fade replayed.
TEST_F(GrowthTest, ATreeCreatedFromTheHatchingOnHasItsBird) {
    // The two changes are tested from both sides, 1020 and 1021 for the hatching, 1040 and 1041
    // for the wings. At 1041 a tree grown by units is playing "unfold", while one created there
    // goes straight to "flying".
    const struct {
        int age;
        bool bird;
        const char* animation;
        bool playing;
    } cases[] = {
        {1020, false, "", false},     {1021, true, "unfold", false}, {1040, true, "unfold", false},
        {1041, true, "flying", true}, {1079, true, "flying", true},  {1080, true, "flying", true},
        {1500, true, "flying", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        DynamicTree* created = plant(c.age);
        driver_.step();
        const BirdLook bird = BirdLook::of(created);
        EXPECT_EQ(bird.exists, c.bird);
        if (c.bird) {
            EXPECT_EQ(bird.position, kFork + mv::Point(20.0f, 100.0f));
            EXPECT_EQ(bird.opacity, 255);
            EXPECT_EQ(bird.animation, c.animation);
            EXPECT_EQ(bird.playing, c.playing);
        }
        scene_->removeChild(created);
    }
    // Grown by many units at once, as a tree given all its pending growth in one step.
    DynamicTree* jumped = plant(1000);
    // 1000 to 1060 passes the hatching at 1021 and the wings at 1041 in a single call with no time
    // between, so the bird skips both the fade and the unfolding.
    jumped->grow(60);
    EXPECT_EQ(BirdLook::of(jumped).animation, "flying");
    EXPECT_EQ(BirdLook::of(jumped).opacity, 255);
}

TEST_F(GrowthTest, TheSameAgeAndAZeroGrowthChangeNothing) {
    DynamicTree* tree = plant(300);
    // A copy of values, so it keeps the old state while the tree changes.
    const Look before = Look::of(tree);
    tree->grow(0);
    tree->setAge(300);
    EXPECT_EQ(Look::of(tree), before);
}

TEST_F(GrowthTest, ALoweredTreeLooksLikeANewTreeOfThatAge) {
    const struct {
        // The pairs go down across different stages: 1080 to 500 puts a fruit back in the flower,
        // 1080 to 1030 turns a flying bird into a folded one, and 690 to 685 stays within the
        // drop.
        int from;
        int to;
    } cases[] = {{1080, 0},    {1080, 500}, {1080, 700}, {1080, 900}, {1080, 1050},
                 {1080, 1030}, {900, 720},  {690, 685},  {300, 150}};
    for (const auto& c : cases) {
        DynamicTree* tree = plant(c.from);
        tree->setAge(c.to);
        DynamicTree* fresh = plant(c.to);
        // No time passes between the two trees, so at 700 both fruits are still at the start of
        // their fall.
        EXPECT_EQ(Look::of(tree), Look::of(fresh)) << "from " << c.from << " to " << c.to;
        scene_->removeChild(tree);
        scene_->removeChild(fresh);
    }
}

TEST_F(GrowthTest, LoweredToZeroTheTreeIsNewAndGrowsAgain) {
    DynamicTree* tree = plant(0);
    growTo(tree, 1080);
    // Set before the reset, because the leaves at age 0 must still have it, as their colours below
    // show.
    tree->setBrightness(0.5f);
    tree->setAge(0);
    for (const auto* list : {&tree->getTrunkPoints(), &tree->getBranchPoints()}) {
        for (mv::Vec2 point : *list) {
            ASSERT_EQ(point, mv::Vec2(0.0f, 0.0f)) << "the wood collapsed";
        }
    }
    for (const auto& leaf : tree->getLeaves()) {
        EXPECT_EQ(leaf->getPosition(), mv::Point(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(leaf->getScale(), 0.1f);
        EXPECT_TRUE(near(leaf->colors().front(), {0.25f, 0.5f, 0.0f, 1.0f})) << "at the time of day";
    }
    const Flower* flower = tree->getFlowers().front();
    EXPECT_FALSE(flower->isVisible());
    // The old flower had given its fruit away by 681, so a fruit here means a flower made anew.
    EXPECT_NE(flower->getFruit(), nullptr) << "a new flower with its own fruit";
    EXPECT_EQ(tree->getFruit(), nullptr);
    EXPECT_EQ(eggChildren(tree), 0);
    EXPECT_EQ(birdOf(tree), nullptr);
    // Anything left of the old tree, an egg or the bird, would raise the count.
    EXPECT_EQ(tree->getChildrenCount(), 35u) << "34 leaves and the flower";

    tree->grow(900);
    EXPECT_EQ(tree->getFruit()->getPosition(), kFork) << "the new flower gives its fruit again";
}

TEST_F(GrowthTest, BrightnessReachesTheFruitBelow900AndTheHalvesButNotThePieces) {
    DynamicTree* tree = plant(850);
    tree->setBrightness(0.5f);
    EXPECT_FLOAT_EQ(tree->getFruit()->getBrightness(), 0.5f);
    EXPECT_FLOAT_EQ(tree->getShellHalves()[1]->getBrightness(), 0.5f);
    EXPECT_FLOAT_EQ(tree->getShellPieces()[0]->getBrightness(), 1.0f);
    tree->setAge(950);
    tree->setBrightness(0.25f);
    // Still the 0.5 given at 850: from 900 on the fruit stands for the chick and is passed over,
    // while the hidden halves go on taking the new value.
    EXPECT_FLOAT_EQ(tree->getFruit()->getBrightness(), 0.5f) << "no longer from 900";
    EXPECT_FLOAT_EQ(tree->getShellHalves()[0]->getBrightness(), 0.25f);
}

TEST_F(GrowthTest, UpdateEggStepsTheMosaicOnlyOnceThePiecesExist) {
    // At 500 there are no pieces, and the call must neither make any nor change what can be seen.
    DynamicTree* young = plant(500);
    const Look youngBefore = Look::of(young);
    young->updateEgg();
    EXPECT_EQ(Look::of(young), youngBefore) << "no egg made, nothing else touched";
    EXPECT_EQ(eggChildren(young), 0);
    for (const auto& piece : young->getShellPieces()) {
        EXPECT_FALSE(piece);
    }

    DynamicTree* tree = plant(900);
    // The ages are noted by value first, as updateEgg changes the pieces in place; the test asks
    // for a change in each piece, not for its size.
    std::vector<int> before;
    for (const auto& piece : tree->getShellPieces()) {
        before.push_back(piece->getMosaicAge());
    }
    tree->updateEgg();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NE(tree->getShellPieces()[i]->getMosaicAge(), before[i]) << "piece " << i;
    }
}

}  // namespace
