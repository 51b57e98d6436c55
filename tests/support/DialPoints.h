// Where a finger goes on a clock face, for the tests that drag hands: points at clock angles, and the
// forward distance between two readings of a wrapping dial.
#pragma once

#include <cmath>

#include "engine/Math.h"

namespace dialtest {

// The point at `degrees` clockwise from 12 and `radius` from `centre`.
inline mv::Point around(mv::Point centre, float degrees, float radius) {
    double radians = mv::degreesToRadians(degrees);
    return centre + mv::Point(static_cast<float>(radius * std::sin(radians)),
                              static_cast<float>(radius * std::cos(radians)));
}

// `value` brought into 0..range-1, negative values counting back from the top.
inline int wrapped(int value, int range) {
    return (value % range + range) % range;
}

}  // namespace dialtest
