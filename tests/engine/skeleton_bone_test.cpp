// Bone world transforms: the chain, skew, each inherit flag turned off, and mirrored or half-turned parents.
#include "skeleton_fixtures.h"

namespace {

using mv::skeleton::Affine2D;
using namespace skeleton_test;

TEST(SkeletonBones, WorldTransformsFollowTheInheritFlags) {
    auto data = loadSkeleton("chain_ske.json");
    ASSERT_TRUE(data);
    mv::skeleton::Armature armature = buildArmature(data);
    const mv::skeleton::ArmatureData& bones = *armature.data();
    // Expected values worked out from the skew-form matrices of the parent (rotation 90, skew 30,
    // scale 2 x 3) and of the child (rotation 30, scale 1.5 x 0.5 at (10, 20)).
    struct Case {
        const char* bone;
        Affine2D world;
    };
    const Case cases[] = {
        {"parent", {0, 2, -2.5981f, -1.5f, 100, 50}},
        {"child", {-1.9486f, 1.4731f, -1.125f, -1.1495f, 48.0385f, 40}},
        {"grandchild", {-1.9486f, 1.4731f, -1.125f, -1.1495f, 38.2957f, 47.3654f}},
        {"noRotation", {3.375f, 3.4486f, -0.6495f, 0.491f, 48.0385f, 40}},
        {"noScale", {-0.75f, 1.299f, -0.433f, -0.25f, 48.0385f, 40}},
        {"noRotationNoScale", {1.299f, 0.75f, -0.25f, 0.433f, 48.0385f, 40}},
        {"noTranslation", {-1.9486f, 1.4731f, -1.125f, -1.1495f, 10, 20}},
    };
    for (const Case& c : cases) {
        const int index = bones.boneIndex(c.bone);
        ASSERT_GE(index, 0) << c.bone;
        expectMatrix(armature.boneWorld(index), c.world, c.bone);
    }
}

TEST(SkeletonBones, ParentsComeFirstWhateverTheFileOrder) {
    auto data = loadSkeleton("chain_ske.json");
    ASSERT_TRUE(data);
    const auto& bones = data->armatures[0].bones;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        EXPECT_LT(bones[i].parent, static_cast<int>(i)) << bones[i].name;
    }
    EXPECT_EQ(bones[data->armatures[0].boneIndex("grandchild")].parent,
              data->armatures[0].boneIndex("child"));
}

// Under a mirrored parent each inherit flag acts as the format's own runtime has it, worked by hand from its
// rules. The root is flipped (scale -2 x 2) and "body" (30 degrees, 1.5 x 0.5) takes all of it: a mirrored
// matrix whose x axis, read back as that runtime reads it, points at 150 degrees at scale 3. Each child of
// body (20 degrees, skew 10, 1.2 x 0.8 at (10, 5)) drops the flags its name gives:
// - keeping the scale, it is body's matrix times its own; without the rotation its own turn less body's
//   150 (20 - 150 = -130 degrees). The reflection flag plays no part.
// - dropping the scale, it sits at body's (10, 5) with its own scale and skew; with the rotation it turns
//   by 20 + 150, and under a mirrored parent takes its own turn back out twice (170 - 40 = 130) and, if it
//   takes the reflection, half a turn more skew (190); without the rotation it is purely its own.
// Grandchildren read their parent's turn as that parent was built: noScale's is the 130 it was given,
// noRotation's the angle of its matrix's x axis (-51.67).
// "sway" at its middle: root scale x 0.75 (-1.5), body +20 degrees, each child +10 and skew +5.
TEST(SkeletonBones, UnderAMirroredParentEachInheritFlagActsAsTheFormatsRuntimeHasIt) {
    auto data = loadSkeleton("mirror_ske.json");
    ASSERT_TRUE(data);
    struct Case {
        const char* bone;
        Affine2D still, swaying;
    };
    const Case cases[] = {
        {"body",
         {-2.598076f, 1.5f, 0.5f, 0.866025f, 80, 90},
         {-1.446272f, 2.298133f, 0.574533f, 0.642788f, 85, 90}},
        {"all",
         {-2.72446f, 2.046884f, 1.385641f, 0, 56.519238f, 109.330127f},
         {-1.15829f, 2.773963f, 1.14314f, -0.936405f, 73.409945f, 116.195271f}},
        {"noReflection",
         {-2.72446f, 2.046884f, 1.385641f, 0, 56.519238f, 109.330127f},
         {-1.15829f, 2.773963f, 1.14314f, -0.936405f, 73.409945f, 116.195271f}},
        // x axis at 130 degrees, y axis at 130 + 190. Swaying, body's x axis points at 122.18: 30 + 122.18 -
        // 60 = 92.18, skew 195.
        {"noScale",
         {-0.771345f, 0.919253f, 0.51423f, 0.612836f, 56.519238f, 109.330127f},
         {-0.045714f, 1.199129f, 0.764292f, 0.236343f, 73.409945f, 116.195271f}},
        {"noScaleNoReflection",
         {-0.771345f, 0.919253f, -0.51423f, -0.612836f, 56.519238f, 109.330127f},
         {-0.045714f, 1.199129f, -0.764292f, -0.236343f, 73.409945f, 116.195271f}},
        {"noRotation",
         {1.544387f, -1.953114f, -2, 0.69282f, 56.519238f, 109.330127f},
         {-0.622824f, -0.875843f, -1.026229f, 1.906773f, 73.409945f, 116.195271f}},
        {"noRotationNoReflection",
         {1.544387f, -1.953114f, -2, 0.69282f, 56.519238f, 109.330127f},
         {-0.622824f, -0.875843f, -1.026229f, 1.906773f, 73.409945f, 116.195271f}},
        {"noRotationNoScale",
         {1.127631f, 0.410424f, -0.4f, 0.69282f, 56.519238f, 109.330127f},
         {1.03923f, 0.6f, -0.565685f, 0.565685f, 73.409945f, 116.195271f}},
        {"noRotationNoScaleNoReflection",
         {1.127631f, 0.410424f, -0.4f, 0.69282f, 56.519238f, 109.330127f},
         {1.03923f, 0.6f, -0.565685f, 0.565685f, 73.409945f, 116.195271f}},
        {"tipOnNoScale",
         {-0.771345f, 0.919253f, 0.51423f, 0.612836f, 41.092335f, 127.715194f},
         {-0.045714f, 1.199129f, 0.764292f, 0.236343f, 72.495661f, 140.17785f}},
        // Its own 15 degrees less noScale's 130: noScale's matrix times a turn of -115.
        {"levelOnNoScale",
         {-0.140066f, -0.943911f, -0.916399f, 0.574131f, 41.092335f, 127.715194f},
         {-0.75539f, 0.035554f, 0.124971f, 1.221681f, 72.495661f, 140.17785f}},
        // noRotation's -51.67 (-125.42 swaying) less its own nothing, the mirrored parent's skew of 180.
        {"ownScaleOnNoRotation",
         {0.620251f, -0.784403f, -0.784403f, -0.620251f, 87.406973f, 70.267838f},
         {-0.579526f, -0.814954f, -0.814954f, 0.579526f, 60.953459f, 98.678419f}},
    };
    mv::skeleton::Armature still = buildArmature(data, "Mirrored");
    mv::skeleton::Armature swaying = buildArmature(data, "Mirrored");
    ASSERT_TRUE(swaying.gotoAndStopByTime("sway", 0.5f));
    for (const Case& c : cases) {
        const int index = still.data()->boneIndex(c.bone);
        ASSERT_GE(index, 0) << c.bone;
        expectMatrix(still.boneWorld(index), c.still, std::string("still ") + c.bone);
        expectMatrix(swaying.boneWorld(index), c.swaying, std::string("swaying ") + c.bone);
    }
}

// A parent scaled -1 both ways is turned half way round, not mirrored. A child that keeps its own turn
// subtracts the parent's turn as given (0 for "upside"; 30 for "spun", whose own negative scale keeps its
// x axis read within a quarter turn), so the half turn stays with the child: 200 degrees where it asks for
// 20. Dropping the scale as well, it is its own 20; keeping the turn but not the scale, 20 + 180.
TEST(SkeletonBones, AParentScaledMinusOneBothWaysKeepsItsHalfTurnForAChildThatKeepsItsOwnTurn) {
    auto data = loadSkeleton("mirror_ske.json");
    ASSERT_TRUE(data);
    mv::skeleton::Armature upsideDown = buildArmature(data, "UpsideDown");
    struct Case {
        const char* bone;
        Affine2D world;
    };
    const Case cases[] = {
        {"level", {-0.939693f, -0.34202f, 0.34202f, -0.939693f, 90, 45}},
        {"levelOwnScale", {0.939693f, 0.34202f, -0.34202f, 0.939693f, 90, 45}},
        {"turning", {-1.409539f, -0.51303f, 0.34202f, -0.939693f, 90, 45}},
        {"spunLevel", {-0.939693f, -0.34202f, 0.34202f, -0.939693f, 191.339746f, 95}},
    };
    for (const Case& c : cases) {
        const int index = upsideDown.data()->boneIndex(c.bone);
        ASSERT_GE(index, 0) << c.bone;
        expectMatrix(upsideDown.boneWorld(index), c.world, c.bone);
    }
}

}  // namespace
