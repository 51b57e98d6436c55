// How large a node's local units come out on the screen, for drawing from images of fitting size.
#pragma once

#include "engine/Math.h"

namespace mv {

// Drawable pixels per local unit of a node drawn with `transform`, along its more stretched axis (so a
// node squeezed along one axis keeps its detail along the other).
[[nodiscard]] float screenPixelsPerUnit(const Mat4& transform);

// `transform` moved by less than a pixel so its origin falls on a pixel corner; unchanged when it turns
// or skews, where no grid can be met.
[[nodiscard]] Mat4 onWholePixels(const Mat4& transform);

}  // namespace mv
