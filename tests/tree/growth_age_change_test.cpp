// A tree whose age is set again: the same age changes nothing, and a lower one looks like a new tree of
// that age, down to zero, from where it grows again.
#include <gtest/gtest.h>

#include "GrowthTest.h"
#include "MeshTestSupport.h"

namespace growthtest {
namespace {

using meshtest::near;

// Compares trees through Look::of snapshots: a tree whose age is set again is held against its own
// earlier look, or against a fresh tree planted at the target age. Look carries no leaf colours,
// so the last test reads those from the leaves itself. That test also brings its tree up to 1080
// first, so that the fruit and the shells exist before they have to vanish.
TEST_F(GrowthTest, TheSameAgeAndAZeroGrowthChangeNothing) {
    DynamicTree* tree = plant(300);
    const Look before = Look::of(tree);
    tree->grow(0);
    tree->setAge(300);
    EXPECT_EQ(Look::of(tree), before);
}

// The targets fall in different stages: at 1030 a fresh tree has a folded bird, at 1050 a flying
// one, and at 500 no egg of its own.
TEST_F(GrowthTest, ALoweredTreeLooksLikeANewTreeOfThatAge) {
    const struct {
        int from;
        int to;
    } cases[] = {{1080, 0},    {1080, 500}, {1080, 700}, {1080, 900}, {1080, 1050},
                 {1080, 1030}, {900, 720},  {690, 685},  {300, 150}};
    for (const auto& c : cases) {
        DynamicTree* tree = plant(c.from);
        tree->setAge(c.to);
        DynamicTree* fresh = plant(c.to);
        EXPECT_EQ(Look::of(tree), Look::of(fresh)) << "from " << c.from << " to " << c.to;
        scene_->removeChild(tree);
        scene_->removeChild(fresh);
    }
}

TEST_F(GrowthTest, LoweredToZeroTheTreeIsNewAndGrowsAgain) {
    DynamicTree* tree = plant(0);
    growTo(tree, 1080);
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
        // Half of the leaf's full left colour (0.5, 1, 0), so the brightness set before the
        // lowering still holds.
        EXPECT_TRUE(near(leaf->colors().front(), {0.25f, 0.5f, 0.0f, 1.0f})) << "at the time of day";
    }
    const Flower* flower = tree->getFlowers().front();
    EXPECT_FALSE(flower->isVisible());
    EXPECT_NE(flower->getFruit(), nullptr) << "a new flower with its own fruit";
    EXPECT_EQ(tree->getFruit(), nullptr);
    EXPECT_EQ(eggChildren(tree), 0);
    EXPECT_EQ(birdOf(tree), nullptr);
    EXPECT_EQ(tree->getChildrenCount(), 35u) << "34 leaves and the flower";

    tree->grow(900);
    EXPECT_EQ(tree->getFruit()->getPosition(), kFork) << "the new flower gives its fruit again";
}

}  // namespace
}  // namespace growthtest
