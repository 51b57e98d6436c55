// The petal: its symmetric strip, the accumulating bend, both colour modes, and that setters rebuild
// only on a real change and never allocate or change the vertex count.
#include <gtest/gtest.h>

#include <cmath>

#include "MeshTestSupport.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "tree/Petal.h"

namespace {

using meshtest::near;

// Reads the petal's shape back from its point list, which holds 24 segments of twelve points each,
// six for the left half and six for the right. The two helpers below pick the axis out of that
// list, so the tests on shape depend on this point order. The tests on rebuilding look at the
// buffers themselves: whether marked entries survive, and whether memory is moved or allocated.
const mv::Color4F kOrange{1.0f, 0.5f, 0.0f, 1.0f};
const mv::Color4F kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Axis points sit at indices 2 (A(k)) and 5 (A(k-1)) of each segment's twelve.
mv::Vec2 axisPoint(const Petal& petal, int k) {
    // The base of the axis has no segment ending in it, so it is read as the starting point of the
    // first segment.
    if (k == 0) {
        return petal.points()[5];
    }
    // For k = 1 this is point 2, and for k = 24 it is 12 x 23 + 2 = 278.
    return petal.points()[static_cast<std::size_t>(12 * (k - 1) + 2)];
}

// Direction of segment k, in degrees counter-clockwise from straight up.
double segmentTurn(const Petal& petal, int k) {
    const mv::Vec2 d = axisPoint(petal, k) - axisPoint(petal, k - 1);
    // With x negated and passed first, straight up (0, 1) gives 0 and straight left (-1, 0) gives
    // 90.
    return mv::radiansToDegrees(std::atan2(-d.x, d.y));
}

class PetalTest : public meshtest::PoolTest {
protected:
    mv::Ref<Petal> petal = Petal::create();
};

TEST_F(PetalTest, SetUpValues) {
    ASSERT_TRUE(petal);
    EXPECT_EQ(petal->getVertexCount(), 288u);
    EXPECT_EQ(petal->getOuterWidth(), 9.0f);
    EXPECT_EQ(petal->getInnerWidth(), 30.0f);
    EXPECT_EQ(petal->getLength(), 120.0f);
    EXPECT_EQ(petal->getCurve(), 0.0f);
    // Halfway along, the width is the mean of the outer 9 and the inner 30; at both ends it closes
    // to 0.
    EXPECT_NEAR(petal->getWidth(60.0f), 19.5f, 1e-5f);
    EXPECT_EQ(petal->getWidth(0.0f), 0.0f);
    EXPECT_NEAR(petal->getWidth(120.0f), 0.0f, 1e-5f);
}

TEST_F(PetalTest, StraightPetalIsSymmetricAboutItsAxis) {
    const float seg = 120.0f / 24;
    for (int k = 0; k <= 24; ++k) {
        EXPECT_TRUE(near(axisPoint(*petal, k), {0.0f, k * seg})) << "axis point " << k;
    }
    const auto& points = petal->points();
    for (int segment = 0; segment < 24; ++segment) {
        // Each left-half point and the right-half point that mirrors it.
        const std::size_t first = static_cast<std::size_t>(segment) * 12;
        // For each left point, the index of its counterpart on the right. Corners shared by two
        // triangles occur twice, so 11 and 7 are repeated. Points 2, 4 and 5 lie on the axis and
        // pair with the axis points 7, 7 and 6.
        const std::size_t mirror[6] = {11, 8, 7, 11, 7, 6};
        for (std::size_t i = 0; i < 6; ++i) {
            const mv::Vec2 left = points[first + i];
            const mv::Vec2 right = points[first + mirror[i]];
            ASSERT_TRUE(near(left, {-right.x, right.y}, 1e-5f)) << "segment " << segment << " point " << i;
        }
    }
    // The distance between the edges is the width profile.
    const mv::Vec2 left = points[12 * 11 + 1];
    const mv::Vec2 right = points[12 * 11 + 8];
    EXPECT_NEAR(right.x - left.x, petal->getWidth(12 * 5.0f), 1e-4f);
}

TEST_F(PetalTest, CurveAccumulatesAlongThePetal) {
    petal->setAppearance(8, 24, 60, 5);
    // Each segment turns 5 degrees further than the one before, so segment 3 stands at 15. The
    // loop stops at 23 because the last segment adds no turn of its own and keeps 23 x 5 = 115.
    // The length stays 60 / 24 = 2.5 however far the petal bends.
    for (int k = 1; k <= 23; ++k) {
        EXPECT_NEAR(segmentTurn(*petal, k), 5.0 * k, 1e-3) << "segment " << k;
        EXPECT_NEAR(std::hypot(axisPoint(*petal, k).x - axisPoint(*petal, k - 1).x,
                               axisPoint(*petal, k).y - axisPoint(*petal, k - 1).y),
                    2.5, 1e-4);
    }
    EXPECT_NEAR(segmentTurn(*petal, 24), 115.0, 1e-3);
    // A negative curve bends the mirror image.
    const mv::Vec2 bentLeft = axisPoint(*petal, 24);
    EXPECT_LT(bentLeft.x, 0.0f);
    petal->setCurve(-5);
    EXPECT_TRUE(near(axisPoint(*petal, 24), {-bentLeft.x, bentLeft.y}, 1e-3f));
}

TEST_F(PetalTest, EqualValuesRebuildNothing) {
    petal->setAppearance(8, 24, 60, 5);
    petal->setColors(kOrange, kRed, PetalColorMode::CrossGradient);
    // The markers are written straight into the petal's own buffers, which the accessors give out
    // as const. A rebuild would overwrite them, so a marker still in place shows that a setter did
    // nothing.
    auto& points = const_cast<std::vector<mv::Vec2>&>(petal->points());
    auto& colors = const_cast<std::vector<mv::Color4F>&>(petal->colors());
    const mv::Vec2 pointMarker{999.0f, 999.0f};
    const mv::Color4F colorMarker{0.1f, 0.2f, 0.3f, 0.4f};
    points[7] = pointMarker;
    colors[7] = colorMarker;
    petal->setAppearance(8, 24, 60, 5);
    // The curve of 5 was set through setAppearance, so this checks that both setters compare
    // against the same stored value.
    petal->setCurve(5);
    petal->setBrightness(1.0f);
    petal->setColors(kOrange, kRed, PetalColorMode::CrossGradient);
    EXPECT_EQ(petal->points()[7], pointMarker);
    EXPECT_EQ(petal->colors()[7], colorMarker);
    // The real changes come last, to show that a rebuild does reach point 7 and that the markers
    // could have been lost.
    petal->setCurve(4);
    EXPECT_NE(petal->points()[7], pointMarker);
    petal->setBrightness(0.5f);
    EXPECT_NE(petal->colors()[7], colorMarker);
}

TEST_F(PetalTest, ReshapingKeepsTheBuffersAndAllocatesNothing) {
    const mv::Vec2* data = petal->points().data();
    const std::size_t capacity = petal->points().capacity();
    {
        // The counter is created after the petal and read before the scope closes, so it covers
        // just the four setters.
        meshtest::AllocationCounter allocations;
        petal->setAppearance(60, 20, 85, 0.5f);
        petal->setCurve(-3);
        petal->setColors(kOrange, kRed, PetalColorMode::CrossGradient);
        petal->setBrightness(0.65f);
        EXPECT_EQ(allocations.count(), 0);
    }
    // The same address and capacity mean that the points were rewritten in place, even with every
    // dimension changed.
    EXPECT_EQ(petal->points().data(), data);
    EXPECT_EQ(petal->points().capacity(), capacity);
    EXPECT_EQ(petal->getVertexCount(), 288u);
    EXPECT_EQ(petal->getCommand().vertexBuffer()->capacity(), 288u);
}

TEST_F(PetalTest, ColourModes) {
    // The mean of the two colours: green is (0.5 + 0) / 2 = 0.25, and the other channels are equal
    // in both.
    const mv::Color4F axis{1.0f, 0.25f, 0.0f, 1.0f};
    const struct {
        PetalColorMode mode;
        float brightness;
        mv::Color4F first, second;
        mv::Color4F pattern[12];
    } cases[] = {
        {PetalColorMode::TwoToneHalves,
         1.0f,
         kRed,
         kRed,
         {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed}},
        {PetalColorMode::TwoToneHalves,
         1.0f,
         kOrange,
         kRed,
         {kOrange, kOrange, kOrange, kOrange, kOrange, kOrange, kRed, kRed, kRed, kRed, kRed, kRed}},
        {PetalColorMode::CrossGradient,
         1.0f,
         kOrange,
         kRed,
         {kOrange, kOrange, axis, kOrange, axis, axis, axis, axis, kRed, axis, kRed, kRed}},
    };
    for (const auto& c : cases) {
        // A fresh petal for each case, so that the colours of one case cannot pass for those of
        // the next.
        mv::Ref<Petal> shaded = Petal::create();
        shaded->setColors(c.first, c.second, c.mode);
        for (std::size_t i = 0; i < 288; ++i) {
            // The pattern covers one segment and repeats along the petal, so the remainder by 12
            // finds the expected colour.
            ASSERT_TRUE(near(shaded->colors()[i], c.pattern[i % 12], 1e-6f)) << "point " << i;
        }
    }
}

TEST_F(PetalTest, BrightnessScalesBothColours) {
    petal->setColors(kOrange, kRed, PetalColorMode::CrossGradient);
    petal->setBrightness(0.5f);
    EXPECT_TRUE(near(petal->colors()[0], {0.5f, 0.25f, 0.0f, 1.0f}, 1e-6f));
    EXPECT_TRUE(near(petal->colors()[11], {0.5f, 0.0f, 0.0f, 1.0f}, 1e-6f));
    // Point 2 is on the axis, so the mean's green of 0.25 is halved to 0.125.
    EXPECT_TRUE(near(petal->colors()[2], {0.5f, 0.125f, 0.0f, 1.0f}, 1e-6f));
    // An unknown mode leaves the colours as they are.
    petal->setColors(kRed, kRed, static_cast<PetalColorMode>(7));
    // Had the red been applied, green would be 0 here instead of the dimmed orange's 0.25.
    EXPECT_TRUE(near(petal->colors()[0], {0.5f, 0.25f, 0.0f, 1.0f}, 1e-6f));
}

}  // namespace
