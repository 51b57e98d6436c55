// How far apart two pixels are in colour, alpha aside: the sum of their red, green and blue differences,
// for the tests that tell drawn ink from what lies under it.
#pragma once

#include <cstdlib>

#include "engine/Math.h"

inline int rgbDifference(mv::Color4B a, mv::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
