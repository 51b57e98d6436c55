// The standard easing curves: powers for in and out, a damped sine for elastic, parabolic arcs for bounce.
#include "engine/EaseCurves.h"

#include <cmath>
#include <numbers>

namespace mv::ease {

// Maps a share of time to a share of progress without keeping any state; with a positive rate or
// period each curve leads from 0 to 1. With rate 2, half the time gives 0.25 for `in` and about
// 0.71 for `out`.
float in(float t, float rate) {
    return std::pow(t, rate);
}

float out(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

float inOut(float t, float rate) {
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::pow(t, rate);
    }
    // The first half turned around: with rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float elasticOut(float t, float period) {
    // At t 1 the damped sine can still be off by up to about 0.001, so the ends are pinned.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * std::numbers::pi_v<float> / period) +
           1.0f;
}

float bounceOut(float t) {
    // This is 2.75 squared, so the first arc reaches exactly 1 at t = 1 / 2.75, where the next one
    // takes over.
    constexpr float kScale = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return kScale * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return kScale * t * t + 0.984375f;
}

}  // namespace mv::ease
