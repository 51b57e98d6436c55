// Pixel work done on the CPU so every platform gets the same result: soft text outlines and smaller
// copies of images drawn far below their size.
#pragma once

#include "engine/Image.h"

namespace mv {

// A white image, `margin` pixels larger on every side than `coverage`, whose alpha is the coverage
// grown by `radius` pixels and fading out over `feather` more. Only the alpha of `coverage` is read.
[[nodiscard]] Image softOutline(const Image& coverage, float radius, float feather, int margin);

// The alpha raised to 1 / `gamma`: above 1 it strengthens faint coverage, so the thin strokes of small
// text do not fade to grey.
void strengthenCoverage(Image& image, float gamma);

// Every channel averaged over the source area each target pixel covers; right for premultiplied
// pixels, whose colours must fade with their alpha.
[[nodiscard]] Image areaDownscaled(const Image& image, int width, int height);

}  // namespace mv
