// Per-channel blending of slot colours.
#include "engine/skeleton/ColorTransform.h"

namespace mv::skeleton {

namespace {
float mix(float from, float to, float t) {
    return from + (to - from) * t;
}
}  // namespace

// Blends each channel on its own in a straight line: 100 to 200 at t = 0.25 gives 125. t is not
// clamped, so a value outside 0..1 extrapolates. The values must stay in the order of the struct's
// fields.
ColorTransform ColorTransform::lerp(const ColorTransform& from, const ColorTransform& to, float t) {
    return {mix(from.alphaMultiplier, to.alphaMultiplier, t), mix(from.redMultiplier, to.redMultiplier, t),
            mix(from.greenMultiplier, to.greenMultiplier, t), mix(from.blueMultiplier, to.blueMultiplier, t),
            mix(from.alphaOffset, to.alphaOffset, t),         mix(from.redOffset, to.redOffset, t),
            mix(from.greenOffset, to.greenOffset, t),         mix(from.blueOffset, to.blueOffset, t)};
}

}  // namespace mv::skeleton
