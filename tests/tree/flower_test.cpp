// The flower: set-up, its states at listed ages, how skipped ages keep earlier values, brightness, and
// handing over the fruit.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "engine/Ref.h"
#include "tree/Flower.h"

namespace {

using meshtest::near;

// Checks a flower's petals, bud scale, fruit and colours against literal values at chosen ages.
// The fixture makes a flower for each test and gives it 260 as its start age, so ages read as 260
// + r. growTo visits each age in turn while a bare setAge jumps, and the two can differ: petal
// rotations passed over by a jump keep their set-up values. Petal measures are compared within
// 1e-4 by looks, and the closing test hashes the points of the whole flower to catch other changes
// of shape.
struct Look {
    float outerWidth, innerWidth, length, curve;
};

::testing::AssertionResult looks(const Petal& petal, const Look& expected) {
    const Look actual{petal.getOuterWidth(), petal.getInnerWidth(), petal.getLength(), petal.getCurve()};
    const float tolerance = 1e-4f;
    if (std::fabs(actual.outerWidth - expected.outerWidth) <= tolerance &&
        std::fabs(actual.innerWidth - expected.innerWidth) <= tolerance &&
        std::fabs(actual.length - expected.length) <= tolerance &&
        std::fabs(actual.curve - expected.curve) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.outerWidth << ", " << actual.innerWidth << ", "
                                         << actual.length << ", " << actual.curve << ")";
}

class FlowerTest : public meshtest::PoolTest {
protected:
    // The flower already exists here, made by its member initialiser; a failed ASSERT in SetUp
    // makes GoogleTest skip the test body, so no test works on a null flower.
    void SetUp() override {
        ASSERT_TRUE(flower);
        flower->setFromAge(260);
    }
    // Grows one unit at a time, as the garden does, up to r = `r`.
    void growTo(int r) {
        // Both ends are included: growTo(190) sets 260, 261 and so on up to 450.
        for (int age = 260; age <= 260 + r; ++age) {
            flower->setAge(age);
        }
    }
    Petal& petal(int i) const { return *flower->getPetal(i); }

    mv::Ref<Flower> flower = Flower::create();
};

TEST_F(FlowerTest, SetUpBuildsFifteenPetalsAndAHiddenFruit) {
    EXPECT_EQ(flower->getChildrenCount(), 16u);
    EXPECT_TRUE(looks(petal(0), {8, 24, 60, 5}));
    EXPECT_EQ(petal(0).getRotation(), 53.0f);
    EXPECT_EQ(petal(0).getLocalZOrder(), 100);
    EXPECT_EQ(petal(0).getFirstColor(), (mv::Color4F{0.5f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(petal(5).getPosition(), mv::Vec2(-15.0f, 15.0f));
    EXPECT_EQ(petal(5).getSecondColor(), (mv::Color4F{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(looks(petal(10), {20, 10, 30, -0.5f}));
    EXPECT_EQ(petal(10).getColorMode(), PetalColorMode::CrossGradient);
    EXPECT_EQ(petal(10).getLocalZOrder(), 75);
    const Egg* fruit = flower->getFruit();
    ASSERT_NE(fruit, nullptr);
    EXPECT_FALSE(fruit->isVisible());
    EXPECT_EQ(fruit->getRotation(), 180.0f);
    EXPECT_EQ(fruit->getPosition(), mv::Vec2(0.0f, 50.0f));
    EXPECT_EQ(fruit->getColorMode(), EggColorMode::CrossGradient);
    EXPECT_EQ(fruit->getLocalZOrder(), 50);
}

TEST_F(FlowerTest, HiddenBeforeItsStartAndDeafToTheSameAge) {
    flower->setAge(100);
    EXPECT_FALSE(flower->isVisible());
    flower->setAge(260);
    EXPECT_TRUE(flower->isVisible());
    // Hidden by hand while the age is already 260: had setAge(260) done its work again, the flower
    // would be visible.
    flower->setVisible(false);
    flower->setAge(260);
    EXPECT_FALSE(flower->isVisible());
    flower->setAge(-5);
    EXPECT_EQ(flower->getAge(), 0);
}

TEST_F(FlowerTest, BudScalesUpOverItsFirstHundredUnits) {
    // The scale is 0.1 + 0.9 * r / 100, so r 50 gives 0.1 + 0.45 = 0.55; past 100 it stays at 1,
    // as age 400 (r 140) shows.
    const struct {
        int r;
        float scale;
    } cases[] = {{0, 0.1f}, {50, 0.55f}, {100, 1.0f}};
    for (const auto& c : cases) {
        flower->setAge(260 + c.r);
        EXPECT_NEAR(flower->getScale(), c.scale, 1e-6f) << "r " << c.r;
    }
    flower->setAge(400);
    EXPECT_NEAR(flower->getScale(), 1.0f, 1e-6f);
}

TEST_F(FlowerTest, HalfwayThroughBlooming) {
    // The bloom runs from r 160 to 220, so 190 is its middle. Petal 8 turns from its set-up 8 to 0
    // in that time and stands at 4 here.
    growTo(190);
    EXPECT_TRUE(looks(petal(7), {35, 15, 57.5f, 0.5f}));
    EXPECT_TRUE(looks(petal(8), {25, 10, 52.5f, 1.3f}));
    EXPECT_NEAR(petal(8).getRotation(), 4.0f, 1e-5f);
    EXPECT_NEAR(petal(0).getRotation(), 36.5f, 1e-5f);
    EXPECT_NEAR(petal(0).getCurve(), 0.5f, 1e-5f);
    EXPECT_FALSE(flower->getFruit()->isVisible());
}

TEST_F(FlowerTest, FruitAppearsAfterTheBloomAndSwells) {
    growTo(220);
    const Egg* fruit = flower->getFruit();
    EXPECT_FALSE(fruit->isVisible());
    EXPECT_NEAR(fruit->getScale(), 0.1f, 1e-6f);
    flower->setAge(260 + 221);
    EXPECT_TRUE(fruit->isVisible());
    EXPECT_NEAR(fruit->getScale(), 0.10833f, 1e-5f);
    EXPECT_TRUE(near(fruit->getPosition(), {0.0f, 60.5f}));
    flower->setAge(260 + 400);
    EXPECT_NEAR(fruit->getScale(), 1.0f, 1e-6f);
    EXPECT_TRUE(near(fruit->getPosition(), {0.0f, 135.0f}));
    // The same values as at r 400: the fruit has stopped growing and moving.
    flower->setAge(260 + 500);
    EXPECT_NEAR(fruit->getScale(), 1.0f, 1e-6f);
    EXPECT_TRUE(near(fruit->getPosition(), {0.0f, 135.0f}));
}

TEST_F(FlowerTest, WiltedState) {
    growTo(400);
    EXPECT_TRUE(looks(petal(4), {2, 10, 10, 0}));
    EXPECT_TRUE(looks(petal(9), {20, 5, 10, -2.1f}));
    EXPECT_TRUE(looks(petal(13), {18, 7.5f, 10, 3}));
    EXPECT_NEAR(petal(1).getRotation(), -24.0f, 1e-6f);
    EXPECT_NEAR(petal(2).getCurve(), -1.9f, 1e-6f);
}

TEST_F(FlowerTest, GrowingUnitByUnitChangesEveryValueContinuously) {
    std::vector<Look> previous(Flower::kPetalCount);
    std::vector<float> previousTurn(Flower::kPetalCount);
    // Each age is compared with the one before it, petal by petal; 260 has nothing before it and
    // only fills the two lists.
    for (int age = 260; age <= 760; ++age) {
        flower->setAge(age);
        for (int i = 0; i < Flower::kPetalCount; ++i) {
            const Petal& p = petal(i);
            const Look now{p.getOuterWidth(), p.getInnerWidth(), p.getLength(), p.getCurve()};
            if (age > 260) {
                const auto& before = previous[static_cast<std::size_t>(i)];
                // Two steps are in the tables: the outer sepals turn from 51 to 49 as the bloom starts,
                // and petal 10, still inside the bud, narrows from its set-up 20 to the bloom's 10.
                const bool bloomStarts = age == 260 + 161;
                // A turn from 51 to 49 is 2 in one unit, on top of the 0.5 allowed elsewhere.
                const float turnStep = bloomStarts && i < 2 ? 2.5f : 0.5f;
                const float widthStep = bloomStarts && i == 10 ? 10.0f : 2.5f;
                EXPECT_LE(std::fabs(now.length - before.length), 2.5f) << "petal " << i << " age " << age;
                EXPECT_LE(std::fabs(now.outerWidth - before.outerWidth), widthStep)
                    << "petal " << i << " age " << age;
                EXPECT_LE(std::fabs(now.innerWidth - before.innerWidth), 2.5f)
                    << "petal " << i << " age " << age;
                EXPECT_LE(std::fabs(now.curve - before.curve), 0.25f) << "petal " << i << " age " << age;
                EXPECT_LE(std::fabs(p.getRotation() - previousTurn[static_cast<std::size_t>(i)]), turnStep)
                    << "petal " << i << " age " << age;
            }
            // Stored only after the checks, because `before` refers to this very slot.
            previous[static_cast<std::size_t>(i)] = now;
            previousTurn[static_cast<std::size_t>(i)] = p.getRotation();
        }
    }
}

TEST_F(FlowerTest, GrowingThroughEveryStageAllocatesNothing) {
    // Brings the flower to its start age before counting begins, so that work done for the first
    // age stays out of the count.
    flower->setAge(260);
    const std::size_t count = petal(7).getVertexCount();
    {
        // Its block ends before the checks on petal 7, so the count covers the ages and the
        // brightness change.
        meshtest::AllocationCounter allocations;
        for (int age = 261; age <= 700; ++age) {
            flower->setAge(age);
        }
        flower->setBrightness(0.65f);
        EXPECT_EQ(allocations.count(), 0);
    }
    EXPECT_EQ(petal(7).getVertexCount(), count);
    EXPECT_EQ(petal(7).getCommand().vertexBuffer()->capacity(), count);
}

TEST_F(FlowerTest, SkippingTheBloomKeepsTheSetUpRotations) {
    // Straight to r 240, past the bloom at 161 to 220: widths, length and curve are the finished
    // ones, yet petals 8 to 14 have not turned to 0.
    flower->setAge(260 + 240);
    EXPECT_NEAR(flower->getScale(), 1.0f, 1e-6f);
    EXPECT_TRUE(looks(petal(7), {60, 20, 85, 0.5f}));
    EXPECT_TRUE(looks(petal(14), {30, 15, 90, -5.5f}));
    const float setUp[] = {8, -8, 0, 5, -5, 10, -10};
    for (int i = 8; i <= 14; ++i) {
        EXPECT_EQ(petal(i).getRotation(), setUp[i - 8]) << "petal " << i;
    }

    mv::Ref<Flower> grown = Flower::create();
    grown->setFromAge(260);
    for (int age = 260; age <= 260 + 240; ++age) {
        grown->setAge(age);
    }
    // Petal 10 is left out: its set-up rotation is 0 already, so it could not show whether the
    // turn took place.
    for (int i : {8, 9, 11, 12, 13, 14}) {
        EXPECT_NEAR(grown->getPetal(i)->getRotation(), 0.0f, 1e-6f) << "petal " << i;
    }
}

TEST_F(FlowerTest, BrightnessShiftsTowardsRedAndCream) {
    mv::Ref<Flower> fresh = Flower::create();
    // A copy, not a reference, so the colours after setBrightness are compared with the old ones
    // and not with themselves.
    const std::vector<mv::Color4F> before = fresh->getPetal(9)->colors();
    fresh->setBrightness(1.0f);
    EXPECT_EQ(fresh->getPetal(9)->colors(), before);

    // Petal 0 dims in red and green alike, its set-up (0.5, 1, 0) times 0.65 giving (0.325, 0.65,
    // 0); petal 9 has the red of its first colour at full, and petal 5 is short of full only in
    // blue.
    flower->setBrightness(0.65f);
    EXPECT_TRUE(near(petal(9).getFirstColor(), {1.0f, 0.325f, 0.0f, 1.0f}, 1e-6f));
    EXPECT_TRUE(near(petal(9).getSecondColor(), {0.755f, 0.0f, 0.0f, 1.0f}, 1e-6f));
    EXPECT_TRUE(near(petal(5).getFirstColor(), {1.0f, 1.0f, 0.65f, 1.0f}, 1e-6f));
    EXPECT_TRUE(near(petal(0).colors()[0], {0.325f, 0.65f, 0.0f, 1.0f}, 1e-6f));
    // The fruit runs across from orange-yellow to red-orange.
    const Egg& fruit = *flower->getFruit();
    EXPECT_EQ(fruit.getColorMode(), EggColorMode::CrossGradient);
}

TEST_F(FlowerTest, DetachedFruitIsNoLongerTouched) {
    growTo(300);
    // The Ref keeps the egg alive once the flower has let go of it and it has no parent.
    mv::Ref<Egg> fruit = flower->detachFruit();
    ASSERT_TRUE(fruit);
    EXPECT_EQ(fruit->getParent(), nullptr);
    EXPECT_EQ(flower->getFruit(), nullptr);
    EXPECT_EQ(flower->getChildrenCount(), 15u);
    const float scale = fruit->getScale();
    // Both calls must also work on a flower without a fruit.
    flower->setAge(260 + 350);
    flower->setBrightness(0.2f);
    EXPECT_EQ(fruit->getScale(), scale);
}

// Any unintended change of the flower's shape shows up here; the values were taken once the stages
// above were checked.
TEST_F(FlowerTest, ShapeHashesAtChosenAges) {
    // The ages must rise: each case grows on from the last, so 60 sets r 0 to 60 and 190 goes on
    // from 61.
    const struct {
        int r;
        std::uint64_t hash;
    } cases[] = {{60, 10132712647092526987ull},
                 {190, 4343584316530535026ull},
                 {240, 1102367286365909046ull},
                 {360, 17746215539720359075ull}};
    int grownTo = -1;
    for (const auto& c : cases) {
        for (int r = grownTo + 1; r <= c.r; ++r) {
            flower->setAge(260 + r);
        }
        grownTo = c.r;
        // Each hash seeds the next, from the fruit through petals 0 to 14, so the order of the
        // petals counts as well as their points.
        std::uint64_t hash = meshtest::hashPoints(flower->getFruit()->points());
        for (int i = 0; i < Flower::kPetalCount; ++i) {
            hash = meshtest::hashPoints(petal(i).points(), hash);
        }
        EXPECT_EQ(hash, c.hash) << "r " << c.r;
    }
}

}  // namespace
