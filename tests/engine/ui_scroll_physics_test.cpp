// Scroll motion as numbers: drags within and past the ends, the glide after a flick, the spring back.
#include <gtest/gtest.h>

#include "engine/ui/ScrollPhysics.h"

namespace mv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A list 1170 high in a view 800 high: offsets from -370 (top shown) to 0 (bottom shown).
ScrollPhysics listPhysics(bool bounce, bool inertia) {
    ScrollPhysics physics;
    physics.setBounce(bounce);
    physics.setInertia(inertia);
    physics.setRange(-370.0f, 0.0f);
    physics.jumpTo(0.0f);
    return physics;
}

// Drags by `perFrame` for `frames` frames, one step each, then lets go.
void flick(ScrollPhysics& physics, float perFrame, int frames) {
    physics.beginDrag();
    for (int i = 0; i < frames; ++i) {
        physics.dragBy(perFrame);
        physics.step(kFrame);
    }
    physics.endDrag();
}

void settle(ScrollPhysics& physics, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
        physics.step(kFrame);
    }
}

TEST(ScrollPhysics, JumpsWithinRange) {
    ScrollPhysics physics = listPhysics(true, true);
    physics.jumpTo(-1000.0f);
    EXPECT_FLOAT_EQ(physics.offset(), -370.0f);
    physics.jumpTo(50.0f);
    EXPECT_FLOAT_EQ(physics.offset(), 0.0f);
    EXPECT_FALSE(physics.isMoving());
}

TEST(ScrollPhysics, DragFollowsTheFingerAndRubberBandsPastAnEnd) {
    ScrollPhysics physics = listPhysics(true, false);
    physics.beginDrag();
    physics.dragBy(-100.0f);
    EXPECT_FLOAT_EQ(physics.offset(), -100.0f);
    physics.dragBy(120.0f);  // 100 back to the end, then past it at half the travel
    EXPECT_GT(physics.offset(), 0.0f);
    EXPECT_LT(physics.offset(), 20.0f);
}

TEST(ScrollPhysics, WithoutBounceADragStopsAtTheEnds) {
    ScrollPhysics physics = listPhysics(false, true);
    flick(physics, 30.0f, 5);
    EXPECT_FLOAT_EQ(physics.offset(), 0.0f);
    flick(physics, -300.0f, 3);
    settle(physics, 2.0f);
    EXPECT_FLOAT_EQ(physics.offset(), -370.0f);
    EXPECT_FALSE(physics.isMoving());
}

TEST(ScrollPhysics, AFlickGlidesOnAndComesToRest) {
    ScrollPhysics physics = listPhysics(true, true);
    flick(physics, -5.0f, 6);  // 300 units per second downward
    const float released = physics.offset();
    EXPECT_NEAR(released, -30.0f, 1e-3f);
    EXPECT_TRUE(physics.isMoving());
    settle(physics, 0.25f);
    EXPECT_LT(physics.offset(), released - 20.0f);
    settle(physics, 3.0f);
    EXPECT_FALSE(physics.isMoving());
    EXPECT_GE(physics.offset(), -370.0f);
    EXPECT_LT(physics.offset(), -80.0f);  // about 300 / 4 beyond the release point
}

TEST(ScrollPhysics, WithoutInertiaTheContentStopsWhereTheFingerLifts) {
    ScrollPhysics physics = listPhysics(true, false);
    flick(physics, -5.0f, 6);
    settle(physics, 1.0f);
    EXPECT_NEAR(physics.offset(), -30.0f, 1e-3f);
}

TEST(ScrollPhysics, BouncesBackIntoRange) {
    struct Case {
        const char* name;
        float perFrame;
        int frames;
        float edge;
    };
    const Case cases[] = {
        {"pulled past the bottom", 10.0f, 10, 0.0f},
        {"flicked hard past the top", -60.0f, 10, -370.0f},
    };
    for (const Case& c : cases) {
        ScrollPhysics physics = listPhysics(true, true);
        flick(physics, c.perFrame, c.frames);
        settle(physics, 0.1f);
        EXPECT_NE(physics.offset(), c.edge) << c.name;  // the bounce shows
        settle(physics, 1.5f);
        EXPECT_FLOAT_EQ(physics.offset(), c.edge) << c.name;
        EXPECT_FALSE(physics.isMoving()) << c.name;
    }
}

TEST(ScrollPhysics, ARangeSmallerThanTheViewStaysPut) {
    ScrollPhysics physics;
    physics.setRange(0.0f, 0.0f);
    flick(physics, 8.0f, 5);
    settle(physics, 1.0f);
    EXPECT_FLOAT_EQ(physics.offset(), 0.0f);
}

}  // namespace
}  // namespace mv
