// Colour blending and rectangles.
#include <gtest/gtest.h>

#include "engine/Math.h"

namespace mv {
namespace {

// Compares colour blending and rectangle bounds with values worked out by hand, calling the
// engine's math directly without a scene or driver.
TEST(MathTest, ColoursLerpPerChannelAlphaIncluded) {
    struct Case {
        Color4F p, q;
        float t;
        Color4F expected;
    };
    // In the second row green is 1 + (0.5 - 1) * 0.25 = 0.875 and alpha is 1 - 0.25 = 0.75.
    const Case cases[] = {
        {{1, 1, 1, 1}, {1, 0.5f, 0, 1}, 0.5f, {1, 0.75f, 0.5f, 1}},
        {{1, 1, 0, 1}, {1, 0.5f, 0, 0}, 0.25f, {1, 0.875f, 0, 0.75f}},
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 0.0f, {0, 0, 0, 1}},
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 1.0f, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Color4F result = lerp(c.p, c.q, c.t);
        EXPECT_FLOAT_EQ(result.r, c.expected.r);
        EXPECT_FLOAT_EQ(result.g, c.expected.g);
        EXPECT_FLOAT_EQ(result.b, c.expected.b);
        EXPECT_FLOAT_EQ(result.a, c.expected.a);
    }
}

TEST(MathTest, ByteColoursLerpTruncatedTowardZero) {
    // 127.5 becomes 127, and below 26 + 19 * 0.1 = 27.9 becomes 27; rounding to nearest would give
    // 128 and 28.
    EXPECT_EQ(lerp(Color3B{0, 0, 0}, Color3B{255, 255, 255}, 0.5f), (Color3B{127, 127, 127}));
    EXPECT_EQ(lerp(Color3B{255, 235, 26}, Color3B{75, 55, 45}, 0.1f), (Color3B{237, 217, 27}));
    EXPECT_EQ(lerp(Color3B{10, 20, 30}, Color3B{10, 20, 30}, 0.7f), (Color3B{10, 20, 30}));
}

TEST(MathTest, RectContainsItsEdges) {
    // The second pair is a size, so the far corner is (40, 60).
    Rect r{{10.0f, 20.0f}, {30.0f, 40.0f}};
    EXPECT_TRUE(r.contains({10.0f, 20.0f}));
    EXPECT_TRUE(r.contains({40.0f, 60.0f}));
    EXPECT_FALSE(r.contains({40.1f, 30.0f}));
    EXPECT_FALSE(r.contains({20.0f, 19.9f}));
    EXPECT_EQ(r.center(), Point(25.0f, 40.0f));
}

}  // namespace
}  // namespace mv
