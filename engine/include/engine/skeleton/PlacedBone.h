// A bone placed in its armature, and the rules that place a bone on its parent.
#pragma once

#include "engine/skeleton/SkeletonData.h"

namespace mv::skeleton {

// A bone's world matrix with the world turn and horizontal scale that its children read. For a bone built
// from numbers (a root, or one that keeps its own scale) they are those numbers; for one that takes its
// parent's axes they are read back from the matrix. Either way a flip may stand as a negative scale or as a
// half turn, and a child that keeps its own turn sees which.
struct PlacedBone {
    Affine2D world;
    float rotation = 0;
    float scaleX = 1;
};

// `local` is the bone's current transform; `parent` is null for a root bone. The rules are those of the
// format's own runtime, which exports are made to look right in, mirrored parents included.
[[nodiscard]] PlacedBone placeBone(const BoneData& bone, const BoneTransform& local,
                                   const PlacedBone* parent);

}  // namespace mv::skeleton
