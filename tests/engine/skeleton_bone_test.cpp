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

}  // namespace
