// A slot's colour: multipliers 0..1 per channel and additive offsets in 0..255 units.
#pragma once

namespace mv::skeleton {

struct ColorTransform {
    float alphaMultiplier = 1, redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1;
    float alphaOffset = 0, redOffset = 0, greenOffset = 0, blueOffset = 0;

    [[nodiscard]] static ColorTransform lerp(const ColorTransform& from, const ColorTransform& to, float t);
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace mv::skeleton
