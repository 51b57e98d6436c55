// The fruit, the egg and the bird as the tree grows: the drop into the fork, the cracking shell and its
// pieces, the hatching, and a tree created at any of those ages.
#include <gtest/gtest.h>

#include <vector>

#include "GrowthTest.h"
#include "MeshTestSupport.h"

namespace growthtest {
namespace {

using meshtest::near;

// Follows the egg from its hanging place to the hatched bird, by planting trees at chosen ages or
// growing one up to them. The fall and the bird's fade run as actions, so they move on only when
// driver_ steps, and the order of grow and advance matters. A tree planted at 900 skips the fall,
// while one planted at 700 plays it from the start. The shell halves and pieces are null until the
// fruit has landed, and the pieces are null again at 1080, so the tests check the pointers before
// they read through them.
TEST_F(GrowthTest, ATreeCreatedAt900HasItsFruitInTheForkAndTheShellReady) {
    DynamicTree* tree = plant(900);
    const Flower* flower = tree->getFlowers().front();
    Egg* fruit = tree->getFruit();
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(flower->getFruit(), nullptr) << "taken over from the flower";
    EXPECT_EQ(fruit->getParent(), tree);
    EXPECT_EQ(fruit->getPosition(), kFork);
    EXPECT_TRUE(fruit->isVisible());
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
    // The fruit, two halves and four pieces make seven; the bird is looked up separately through
    // birdOf.
    EXPECT_EQ(eggChildren(tree), 7);
    EXPECT_EQ(birdOf(tree), nullptr);
}

// At 1080 the pieces are gone but their slots remain as null entries, whereas the fruit and halves
// stay as hidden children. The egg children therefore drop from 7 to 3.
TEST_F(GrowthTest, ATreeCreatedAt1080KeepsOnlyTheHiddenFruitAndHalves) {
    DynamicTree* tree = plant(1080);
    ASSERT_NE(tree->getFruit(), nullptr);
    EXPECT_FALSE(tree->getFruit()->isVisible());
    for (const auto& piece : tree->getShellPieces()) {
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
    // The step to 681 is what takes the fruit from the flower; nothing has been advanced yet, so
    // the fruit must still be at its hanging place.
    tree->grow(1);
    Egg* fruit = tree->getFruit();
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(near(fruit->getPosition(), kHung, kPlaced)) << "it starts where it hung";
    EXPECT_NEAR(fruit->getRotation(), kFruitRotation, 1e-3f) << "narrow end up";
    EXPECT_TRUE(fruit->isVisible());
    EXPECT_FALSE(tree->getShellHalves()[0]);

    driver_.advance(1.0f);
    EXPECT_LT(fruit->getPositionY(), kHung.y);
    EXPECT_FALSE(tree->getShellHalves()[0]) << "still falling";
    // Together with the first second this makes 2.05 s, just past the 2 s fall. The shells come
    // from the landing and not from an age, so the age stays at 681 here.
    driver_.advance(1.05f);
    EXPECT_EQ(fruit->getPosition(), kFork);
    ASSERT_TRUE(tree->getShellHalves()[0]) << "cracked on landing";
    EXPECT_EQ(tree->getShellHalves()[0]->getPosition(), kFork);
    // The pieces take over the fruit's rotation, so that the cracked shell lies exactly where the
    // whole egg lay.
    EXPECT_EQ(tree->getShellPieces()[3]->getRotation(), fruit->getRotation());
    EXPECT_EQ(eggChildren(tree), 7);
    EXPECT_EQ(fruit->getColorMode(), EggColorMode::Solid);
}

// Although 700 is 19 units, or 1.9 s, past the start of the drop at 681, the fall is not joined
// midway: the fruit starts at the flower and needs its full 2 s.
TEST_F(GrowthTest, ATreeCreatedDuringTheDropStillShowsItsFruitFalling) {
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
    // Impossible as a count, so the comparisons after 702 fail if the count was not taken at the
    // landing.
    int eggsSeenAfterLanding = -1;
    for (int age = 1; age <= 1080; ++age) {
        // The age rises first, then the checks run, and the 0.1 s step comes last. A check at some
        // age thus sees what growth has just set, with the actions only as far as the step before.
        tree->grow(1);
        ASSERT_EQ(tree->getAge(), age);
        const auto& halves = tree->getShellHalves();
        const auto& pieces = tree->getShellPieces();
        // The drop starts at 681 and 21 steps of 0.1 s lie between that check and this one, which
        // makes 2.1 s for a 2 s fall. At 701 it would be 2.0 s, right on the edge.
        if (age == 702) {
            ASSERT_TRUE(halves[0]) << "landed after 2 s";
            eggsSeenAfterLanding = eggChildren(tree);
        }
        // The count also holds across 1021, when the bird joins the tree, because eggChildren
        // leaves the bird out.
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
        if (age == 870) {
            // Halfway through the tilt: the fruit's rotation -+ (2 + 20).
            EXPECT_NEAR(halves[0]->getRotation(), -12.0f, 1e-3f);
            // From the fruit's rotation of 10 the halves lean 22 to either side: 10 - 22 = -12 and
            // 10 + 22 = 32.
            EXPECT_NEAR(halves[1]->getRotation(), 32.0f, 1e-3f);
            EXPECT_TRUE(halves[1]->isVisible());
        }
        if (age == 900) {
            EXPECT_FALSE(halves[0]->isVisible());
            EXPECT_FALSE(halves[1]->isVisible());
        }
        // The pieces part up and down first, by 1.5 each way; the sideways shift of 1 is there by
        // 1000. Pieces 0 and 1 go up, 2 and 3 down, with 0 and 2 to the left and 1 and 3 to the
        // right.
        if (age == 950) {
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
            // Zero because this runs before the driver has stepped since the hatching; one step
            // later the fade would have begun.
            EXPECT_EQ(bird->getDisplay()->getOpacity(), 0) << "fading in";
        }
        // Twenty steps after 1021, so 2 s have passed and the fade is complete when the wings
        // start to open.
        if (age == 1041) {
            const auto& player = birdOf(tree)->getDisplay()->getArmature().player();
            EXPECT_EQ(birdOf(tree)->getDisplay()->getOpacity(), 255);
            ASSERT_NE(player.animation(), nullptr);
            EXPECT_EQ(player.animation()->name, "unfold");
            EXPECT_TRUE(player.isPlaying()) << "the wings open";
        }
        if (age == 1050) {
            // Halfway through the fade-out the pieces have also flown half of their 20 units:
            // piece 0 is at the fork plus (-11, 11.5), piece 3 at the fork plus (11, -11.5).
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

    const Look grown = Look::of(tree);
    EXPECT_EQ(grown.bird.opacity, 255);
    // The second tree is planted beside the grown one and compared at once. Look covers the bird's
    // animation name and playing state but not how far the animation has run, so trees that differ
    // in that still match.
    EXPECT_EQ(grown, Look::of(plant(1080))) << "growing and creating reach the same tree, bird and all";
}

// A tree that comes to an age at one go has the bird that growing there would have left: folded and
// in full view until its wings would have opened, flying from then on, with no fade replayed.
TEST_F(GrowthTest, ATreeCreatedFromTheHatchingOnHasItsBird) {
    // The ages sit on both sides of each switch: 1020 and 1021 for the hatching, 1040 and 1041 for
    // the wings. The animation and playing columns are not read where there is no bird.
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
        // A single step is far too short for a fade, so an opacity of 255 after it means that none
        // was started.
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
    // From 1000 to 1060 in one call passes both 1021 and 1041, so the bird must appear and skip
    // its unfolding without a driver step.
    jumped->grow(60);
    EXPECT_EQ(BirdLook::of(jumped).animation, "flying");
    EXPECT_EQ(BirdLook::of(jumped).opacity, 255);
}

TEST_F(GrowthTest, BrightnessReachesTheFruitBelow900AndTheHalvesButNotThePieces) {
    DynamicTree* tree = plant(850);
    tree->setBrightness(0.5f);
    EXPECT_FLOAT_EQ(tree->getFruit()->getBrightness(), 0.5f);
    EXPECT_FLOAT_EQ(tree->getShellHalves()[1]->getBrightness(), 0.5f);
    EXPECT_FLOAT_EQ(tree->getShellPieces()[0]->getBrightness(), 1.0f);
    tree->setAge(950);
    tree->setBrightness(0.25f);
    // The fruit keeps the 0.5 it got at 850, while the half beside it takes the new 0.25.
    EXPECT_FLOAT_EQ(tree->getFruit()->getBrightness(), 0.5f) << "no longer from 900";
    EXPECT_FLOAT_EQ(tree->getShellHalves()[0]->getBrightness(), 0.25f);
}

// Look has no field for the mosaic, so the comparison proves that nothing else changed on the
// young tree, and the mosaic steps are read from the pieces of a second tree at 900.
TEST_F(GrowthTest, UpdateEggStepsTheMosaicOnlyOnceThePiecesExist) {
    DynamicTree* young = plant(500);
    const Look youngBefore = Look::of(young);
    young->updateEgg();
    EXPECT_EQ(Look::of(young), youngBefore) << "no egg made, nothing else touched";
    EXPECT_EQ(eggChildren(young), 0);
    for (const auto& piece : young->getShellPieces()) {
        EXPECT_FALSE(piece);
    }

    DynamicTree* tree = plant(900);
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
}  // namespace growthtest
