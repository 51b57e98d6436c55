// The leaf: its sine outline, its two halves and how brightness scales them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MeshTestSupport.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "tree/DynamicLeaf.h"

namespace {

using meshtest::near;

// Checks the leaf's triangle list as plain points and colours, without drawing it. The outline
// follows 20 times a sine over 18 bands up to a height of 60, with a left and a right half on
// either side of the midrib. These two constants are the colours of the halves at full brightness,
// which the later tests scale or compare with.
const mv::Color4F kLeft{0.5f, 1.0f, 0.0f, 1.0f};
const mv::Color4F kRight{0.25f, 0.75f, 0.0f, 1.0f};

class LeafTest : public meshtest::PoolTest {
protected:
    // GoogleTest builds a new fixture for each test, so a changed brightness or attribute does not
    // reach the next one.
    mv::Ref<DynamicLeaf> leaf = DynamicLeaf::create();
};

TEST_F(LeafTest, OutlineIsSymmetricAndWidestAtItsMiddle) {
    ASSERT_TRUE(leaf);
    const auto& points = leaf->points();
    // Sixteen bands of four triangles give 192 points, and the pointed first and last bands of two
    // triangles add 12. Twelve for each of the 18 bands would be 216, the capacity asked for
    // below.
    ASSERT_EQ(points.size(), 204u);
    EXPECT_EQ(leaf->getVertexCount(), 204u);
    EXPECT_GE(points.capacity(), 216u);
    float minX = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (mv::Vec2 point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
        // Every point has its mirror image.
        ASSERT_NE(std::find(points.begin(), points.end(), mv::Vec2(-point.x, point.y)), points.end());
    }
    EXPECT_FLOAT_EQ(maxX, 20.0f);
    EXPECT_FLOAT_EQ(minX, -20.0f);
    EXPECT_FLOAT_EQ(maxY, 60.0f);
    // Row 9 is the widest, at y = 9 x 3.3333333.
    const auto widest = std::find(points.begin(), points.end(), mv::Vec2(20.0f, 9 * 3.3333333f));
    EXPECT_NE(widest, points.end());
}

TEST_F(LeafTest, FirstAndLastBandsAreSingleTrianglesOnEachSide) {
    const auto& points = leaf->points();
    const float row1 = 3.3333333f;
    // The half-width at row 1 of 18 is 20 x sin(10 degrees), about 3.473.
    const float x1 = 20.0f * std::sin(static_cast<float>(mv::kPi / 18));
    EXPECT_NEAR(x1, 3.47296f, 1e-5f);
    const mv::Vec2 stalk[6] = {{0, 0}, {-x1, row1}, {0, row1}, {0, 0}, {0, row1}, {x1, row1}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(points[i], stalk[i]) << "point " << i;
    }
    const float row17 = 17 * 3.3333333f;
    const float x17 = 20.0f * std::sin(static_cast<float>(17 * mv::kPi / 18));
    const mv::Vec2 tip[6] = {{0, row17}, {-x17, row17}, {0, 60}, {0, row17}, {0, 60}, {x17, row17}};
    for (std::size_t i = 0; i < 6; ++i) {
        // The last band's six points begin at 204 - 6 = 198.
        EXPECT_EQ(points[198 + i], tip[i]) << "tip point " << i;
    }
}

TEST_F(LeafTest, HalvesTakeTheirOwnColours) {
    const auto& points = leaf->points();
    const auto& colors = leaf->colors();
    for (std::size_t i = 0; i < points.size(); i += 3) {
        // A triangle is on the left when any of its corners is left of the midrib.
        const bool left = points[i].x < 0 || points[i + 1].x < 0 || points[i + 2].x < 0;
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(colors[i + k], left ? kLeft : kRight) << "point " << i + k;
        }
    }
}

TEST_F(LeafTest, BrightnessScalesBothHalvesAndComesBackExactly) {
    leaf->setBrightness(0.65f);
    EXPECT_TRUE(near(leaf->colors().front(), {0.325f, 0.65f, 0.0f, 1.0f}, 1e-6f));
    // Point 3 opens the first right-hand triangle: 0.25 x 0.65 = 0.1625 and 0.75 x 0.65 = 0.4875.
    EXPECT_TRUE(near(leaf->colors()[3], {0.1625f, 0.4875f, 0.0f, 1.0f}, 1e-6f));
    EXPECT_TRUE(near(leaf->colors().back(), {0.1625f, 0.4875f, 0.0f, 1.0f}, 1e-6f));
    leaf->setBrightness(1.0f);
    mv::Ref<DynamicLeaf> fresh = DynamicLeaf::create();
    // Compared without tolerance, so the colours must be worked out from the full ones; scaling
    // the dimmed values back up could leave rounding errors.
    EXPECT_EQ(leaf->colors(), fresh->colors());
}

TEST_F(LeafTest, AttributesAreKeptAsGiven) {
    leaf->setIndex(-30);
    leaf->setBranch(true);
    leaf->setFromAge(150);
    leaf->setLeafAngle(135.0f);
    EXPECT_EQ(leaf->getIndex(), -30);
    EXPECT_TRUE(leaf->isBranch());
    EXPECT_EQ(leaf->getFromAge(), 150);
    EXPECT_EQ(leaf->getLeafAngle(), 135.0f);
}

}  // namespace
