// Bone world transforms: the chain, skew, and each inherit flag turned off.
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
        expectMatrix(armature.boneWorld()[index], c.world, c.bone);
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

// Both armatures of the fixture hold one rig; "Flipped" turns it over with root scaleX -2 instead of 2.
// Expected: the mirror image of the upright rig about the root's vertical (x = 100), bone for bone, worked
// out by hand from the upright matrices (negate a, c and the offset of tx from 100).
TEST(SkeletonBones, AMirroredParentMirrorsChildrenThatKeepTheirOwnScaleOrTurn) {
    auto data = loadSkeleton("mirror_ske.json");
    ASSERT_TRUE(data);
    mv::skeleton::Armature flipped = buildArmature(data, "Flipped");
    const mv::skeleton::ArmatureData& bones = *flipped.data();
    struct Case {
        const char* bone;
        Affine2D world;
    };
    const Case cases[] = {
        {"body", {-1.299038f, 0.75f, 0.25f, 0.433013f, 80, 90}},                    // 30 degrees, 1.5 x 0.5
        {"head", {-0.984808f, 0.173648f, 0.173648f, 0.984808f, 28.038476f, 120}},   // 30 - 20 degrees
        {"hat", {-0.965926f, 0.258819f, 0.258819f, 0.965926f, 72.5f, 77.009619f}},  // 15 degrees absolute
        {"steady", {-1.414214f, 1.414214f, 1.414214f, 1.414214f, 90, 50}},          // 45 absolute, scale 2
        {"skewed", {-0.642788f, 0.766044f, 1.969616f, 0.347296f, 80, 90}},          // x axis 50, y axis 80
    };
    for (const Case& c : cases) {
        const int index = bones.boneIndex(c.bone);
        ASSERT_GE(index, 0) << c.bone;
        expectMatrix(flipped.boneWorld()[index], c.world, c.bone);
    }

    mv::skeleton::Armature upright = buildArmature(data, "Upright");
    for (std::size_t i = 0; i < bones.bones.size(); ++i) {
        const Affine2D& u = upright.boneWorld()[i];
        expectMatrix(flipped.boneWorld()[i], {-u.a, u.b, -u.c, u.d, 200 - u.tx, u.ty},
                     "mirror of upright " + bones.bones[i].name);
    }
}

// Bones that take no reflection from their parent. Upright, the flag changes nothing; flipped (root scaleX
// -2), such a bone sits where the mirrored parent puts it but sees that parent with its flip undone (its x
// axis turned back, as a scaleX of -1 would have turned it), so a child of the flipped root looks as upright.
// Worked out by hand from the parents' matrices; the flipped body is the mirror image of the upright one.
TEST(SkeletonBones, ABoneThatTakesNoReflectionIsNotMirroredButStillFollowsItsParent) {
    auto data = loadSkeleton("reflection_ske.json");
    ASSERT_TRUE(data);
    struct Case {
        const char* bone;
        Affine2D upright, flipped;
    };
    const Case cases[] = {
        {"badge", {1.732051f, 1, -1, 1.732051f, 110, 70}, {1.732051f, 1, -1, 1.732051f, 90, 70}},
        {"badgeOwnScale",
         {1.299038f, 0.75f, -0.5f, 0.866025f, 110, 70},
         {1.299038f, 0.75f, -0.5f, 0.866025f, 90, 70}},
        // The flipped body's x axis points at 150 degrees; turned back, at -30.
        {"pennant",
         {1.299038f, 0.75f, -0.25f, 0.433013f, 132.990381f, 97.5f},
         {1.299038f, -0.75f, 0.25f, 0.433013f, 67.009619f, 97.5f}},
        {"pennantTip",
         {1.299038f, 0.75f, -0.25f, 0.433013f, 145.980762f, 105},
         {1.299038f, -0.75f, 0.25f, 0.433013f, 80, 90}},
        // Its own 15 degrees against the parent's turn (30, or -30 turned back), the parent's scale and skew
        // kept.
        {"pennantOwnTurn",
         {1.319479f, 0.612372f, 0.094734f, 0.612372f, 132.990381f, 97.5f},
         {1.095335f, -0.224144f, -0.741782f, 0.836516f, 67.009619f, 97.5f}},
    };
    mv::skeleton::Armature upright = buildArmature(data, "Upright");
    mv::skeleton::Armature flipped = buildArmature(data, "Flipped");
    for (const Case& c : cases) {
        const int index = upright.data()->boneIndex(c.bone);
        ASSERT_GE(index, 0) << c.bone;
        expectMatrix(upright.boneWorld()[index], c.upright, std::string("upright ") + c.bone);
        expectMatrix(flipped.boneWorld()[index], c.flipped, std::string("flipped ") + c.bone);
    }
}

}  // namespace
