// Keyframe interpolation: every tween kind, rotation direction, the last keyframe's hold or wrap, and the
// combined keyframes of older exports.
#include <cmath>

#include "engine/Math.h"
#include "skeleton_fixtures.h"

namespace {

using namespace skeleton_test;
using mv::skeleton::Armature;

const mv::skeleton::Affine2D& world(const Armature& armature, const char* bone) {
    const int index = armature.data()->boneIndex(bone);
    EXPECT_GE(index, 0) << bone;
    return armature.boneWorld(index);
}

float angleDegrees(const Armature& armature, const char* bone) {
    return static_cast<float>(mv::radiansToDegrees(world(armature, bone).rotation()));
}

// Difference of two angles in degrees, wrapped into (-180, 180].
float angleBetween(float a, float b) {
    return std::remainder(a - b, 360.0f);
}

TEST(SkeletonTimeline, TweenKindsAtSampleTimes) {
    auto data = loadSkeleton("tweens_ske.json");
    ASSERT_TRUE(data);
    Armature armature = buildArmature(data);
    struct Case {
        const char* bone;
        float x25, x90, xEnd;  // x at frames 2.5 and 9, and at a seek to the very end
    };
    // p' at p = 0.25 and 0.9: ease-in p - p(1 - p), ease-out p + p(1 - p), ease-in-out (1 - cos(pi p)) / 2,
    // the curve with both control points at (0, 1) is 1 - (1 - p^(1/3))^3.
    // A seek to the end stops a microsecond short of it, as the format's own runtime does: a key held from
    // the end is not shown yet, the tweens have all but arrived.
    const Case cases[] = {
        {"hold", 0, 0, 0},
        {"linear", 25, 90, 100},
        {"easeIn", 6.25f, 81, 100},
        {"easeOut", 43.75f, 99, 100},
        {"easeInOut", 14.6447f, 97.5528f, 100},
        {"curve", 94.9331f, 99.9959f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        ASSERT_TRUE(armature.gotoAndStopByTime("move", 0.25f));
        EXPECT_NEAR(world(armature, c.bone).tx, c.x25, kTolerance);
        ASSERT_TRUE(armature.gotoAndStopByTime("move", 0.9f));
        EXPECT_NEAR(world(armature, c.bone).tx, c.x90, 2e-3f);
        ASSERT_TRUE(armature.gotoAndStopByProgress("move", 1));
        EXPECT_NEAR(world(armature, c.bone).tx, c.xEnd, kTolerance);
        ASSERT_TRUE(armature.gotoAndStopByTime("move", 1.25f));
        EXPECT_NEAR(world(armature, c.bone).tx, c.x25, kTolerance) << "past the end the seek goes round";
    }
    ASSERT_TRUE(armature.gotoAndStopByTime("move", 0.25f));
    EXPECT_NEAR(world(armature, "linear").ty, -12.5f, kTolerance) << "y tweens with x";
}

TEST(SkeletonTimeline, ScaleMultipliesTheSetupAndTheLastKeyframeWrapsOnlyWhenLooping) {
    auto data = loadSkeleton("tweens_ske.json");
    ASSERT_TRUE(data);
    Armature armature = buildArmature(data);
    ASSERT_TRUE(armature.gotoAndStopByTime("move", 0.25f));
    EXPECT_NEAR(world(armature, "scaled").a, 2 * 1.5f, kTolerance);
    EXPECT_NEAR(world(armature, "scaled").d, 3 * 0.75f, kTolerance);

    ASSERT_TRUE(armature.gotoAndStopByTime("move", 0.75f));
    EXPECT_NEAR(world(armature, "scaled").a, 2 * 2.0f, kTolerance) << "a single play holds the last keyframe";
    EXPECT_NEAR(world(armature, "scaled").d, 3 * 0.5f, kTolerance);

    ASSERT_TRUE(armature.play("move", 0));
    (void)armature.advance(0);  // the first update shows time 0
    (void)armature.advance(0.75f);
    EXPECT_NEAR(world(armature, "scaled").a, 2 * 1.5f, kTolerance)
        << "a loop tweens back to the first keyframe";
    EXPECT_NEAR(world(armature, "scaled").d, 3 * 0.75f, kTolerance);
}

TEST(SkeletonTimeline, RotationTakesTheAuthoredWay) {
    auto data = loadSkeleton("rotation_ske.json");
    ASSERT_TRUE(data);
    Armature armature = buildArmature(data);
    struct Case {
        const char* bone;
        float frame, degrees;
    };
    const Case cases[] = {
        {"shortUp", 2.5f, 175},         // 170 to -170 the short way, across 180
        {"shortDown", 2.5f, -175},      // -170 to 170 the short way, across 180 downwards
        {"clockwise", 5, 135},          // 0 to -90 turning clockwise: through 180
        {"counterClockwise", 5, -135},  // 0 to 90 turning counter-clockwise
        {"twoTurns", 2.5f, 112.5f},     // 0 to 90 with one extra turn: 450 degrees in all
        {"wrapping", 2, 180},           // -160 to 160 the short way
        {"wrapping", 5.5f, 160},        // a single play holds the last keyframe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bone) + " at frame " + std::to_string(c.frame));
        ASSERT_TRUE(armature.gotoAndStopByTime("turn", c.frame / 10));
        EXPECT_NEAR(angleBetween(angleDegrees(armature, c.bone), c.degrees), 0, 0.01f);
    }
}

TEST(SkeletonTimeline, LoopingRotationAndSkewWrapBackTheShortWay) {
    auto data = loadSkeleton("rotation_ske.json");
    ASSERT_TRUE(data);
    Armature armature = buildArmature(data);
    ASSERT_TRUE(armature.play("turn", 0));
    (void)armature.advance(0);
    (void)armature.advance(0.55f);
    // From -200 (held at 160) back to -160 over six frames: a quarter of the way at frame 5.5.
    EXPECT_NEAR(angleBetween(angleDegrees(armature, "wrapping"), 170), 0, 0.01f);
    // Skew from -170 back to 170 across 180, a quarter of the way: -175. The y axis of a bone turned 0
    // with skew s is (-sin s, cos s).
    const float rad = mv::kRadiansPerDegree;
    EXPECT_NEAR(world(armature, "wrappingSkew").c, -std::sin(-175 * rad), kTolerance);
    EXPECT_NEAR(world(armature, "wrappingSkew").d, std::cos(-175 * rad), kTolerance);
    // Between keyframes the skew tweens plainly: 170 to -170 passes 0 at frame 2.
    ASSERT_TRUE(armature.gotoAndStopByTime("turn", 0.2f));
    EXPECT_NEAR(world(armature, "wrappingSkew").d, 1, kTolerance);
}

TEST(SkeletonTimeline, SkewTweensPlainlyAlongsideRotation) {
    auto data = loadSkeleton("rotation_ske.json");
    ASSERT_TRUE(data);
    Armature armature = buildArmature(data);
    ASSERT_TRUE(armature.gotoAndStopByProgress("turn", 0.5f));
    // Rotation 20 and skew 20: the x axis at 20 degrees, the y axis at 20 + 20 from the vertical.
    const float rad = mv::kRadiansPerDegree;
    expectMatrix(world(armature, "skewed"),
                 {std::cos(20 * rad), std::sin(20 * rad), -std::sin(40 * rad), std::cos(40 * rad), 0, 0},
                 "skewed");
}

// 4.5 exports combine translate, rotate and scale in one keyframe list per bone, and display and colour in
// one list per slot; they play like the 5.5 lists they split into.
TEST(SkeletonTimeline, CombinedKeyframesOfOlderExportsPlayAlike) {
    auto data = loadSkeleton("combined_frames_ske.json");
    ASSERT_TRUE(data);
    mv::skeleton::Armature armature = buildArmature(data);
    ASSERT_TRUE(armature.gotoAndStopByProgress("wave", 0.5f));
    const mv::skeleton::Affine2D& arm = armature.boneWorld(armature.data()->boneIndex("arm"));
    // Halfway: x 10 + 10, y -5, turned clockwise from 0 towards -90, i.e. to 135 degrees, skew 5 degrees,
    // scale 1.5 x 0.75.
    const float rotation = 135 * mv::kRadiansPerDegree, skewed = 140 * mv::kRadiansPerDegree;
    expectMatrix(arm,
                 {1.5f * std::cos(rotation), 1.5f * std::sin(rotation), -0.75f * std::sin(skewed),
                  0.75f * std::cos(skewed), 20, -5},
                 "arm");
    const int hand = armature.data()->slotIndex("hand");
    EXPECT_EQ(armature.slots()[hand].displayIndex, 1);
    EXPECT_NEAR(armature.slots()[hand].color.alphaMultiplier, 1, kTolerance) << "no colour: identity";
    ASSERT_TRUE(armature.gotoAndStopByProgress("wave", 0.25f));
    EXPECT_EQ(armature.slots()[hand].displayIndex, 0);
    EXPECT_NEAR(armature.slots()[hand].color.alphaMultiplier, 0.5f, kTolerance);
}

}  // namespace
