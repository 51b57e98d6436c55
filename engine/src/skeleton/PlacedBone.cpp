// Placing bones on their parents.
#include "engine/skeleton/PlacedBone.h"

#include <cmath>

namespace mv::skeleton {

namespace {

// The turn and scale of a matrix's x axis. The scale is read as positive, a flip standing as a half turn,
// unless the bone's own scale is negative: then the axis is read within a quarter turn of pointing right
// and the scale keeps its sign.
PlacedBone readBack(const Affine2D& world, float ownScaleX) {
    PlacedBone placed{world, world.rotation(), std::hypot(world.a, world.b)};
    if (ownScaleX < 0 && world.a < 0) {
        placed.rotation = normaliseAngle(placed.rotation + kPiFloat);
        placed.scaleX = -placed.scaleX;
    }
    return placed;
}

// The parent's axes, scale and skew included, carry the bone's own transform. A bone that keeps its own
// turn takes the parent's turn back out, as the parent's numbers give it.
PlacedBone onParentAxes(const BoneData& bone, const BoneTransform& local, const PlacedBone& parent) {
    BoneTransform turned = local;
    if (!bone.inheritRotation) {
        turned.rotation -= parent.rotation;
    }
    return readBack(parent.world * turned.toMatrix(), local.scaleX);
}

// The bone keeps its own scale and skew, and turns with its parent if it inherits rotation (half a turn
// more for a parent scaled negatively). Under a mirrored parent its own turn runs the other way and, if it
// takes the reflection, its y axis turns half a turn further. A bone that keeps its own turn as well is
// its own transform entirely.
PlacedBone onOwnAxes(const BoneData& bone, const BoneTransform& local, const PlacedBone& parent) {
    BoneTransform placed = local;
    if (bone.inheritRotation) {
        const float turn = parent.rotation + (parent.scaleX < 0 ? kPiFloat : 0);
        const bool mirrored = parent.world.mirrors();
        placed.rotation = mirrored ? turn - local.rotation : turn + local.rotation;
        if (mirrored && bone.inheritReflection) {
            placed.skew += kPiFloat;
        }
    }
    return {placed.toMatrix(), placed.rotation, placed.scaleX};
}

}  // namespace

PlacedBone placeBone(const BoneData& bone, const BoneTransform& local, const PlacedBone* parent) {
    if (!parent) {
        return {local.toMatrix(), local.rotation, local.scaleX};
    }
    PlacedBone placed =
        bone.inheritScale ? onParentAxes(bone, local, *parent) : onOwnAxes(bone, local, *parent);
    // The bone sits where its parent, mirrored or not, puts it, unless it is placed in armature space.
    placed.world.tx = bone.inheritTranslation ? parent->world.applyX(local.x, local.y) : local.x;
    placed.world.ty = bone.inheritTranslation ? parent->world.applyY(local.x, local.y) : local.y;
    return placed;
}

}  // namespace mv::skeleton
