// The contrast of two colours as the web's accessibility guidelines measure it (relative luminance of
// sRGB, ratios from 1:1 to 21:1), for the tests that check what stands out from what lies behind it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace test_support {

inline double linearChannel(std::uint8_t channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(mv::Color4B c) {
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

// Of two luminances.
inline double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace test_support
