// The smoothed progress the flower's opening and turning follow: 0 at t = 0, 1 at t = 1, flat at both.
#pragma once

inline float smoothed(float t) {
    return 3.0f * t * t - 2.0f * t * t * t;
}
