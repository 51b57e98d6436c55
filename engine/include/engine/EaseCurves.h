// The standard easing curves as plain functions of t in 0..1: what the ease actions reshape time with.
#pragma once

namespace mv::ease {

[[nodiscard]] float in(float t, float rate);
[[nodiscard]] float out(float t, float rate);
[[nodiscard]] float inOut(float t, float rate);
[[nodiscard]] float elasticOut(float t, float period);
[[nodiscard]] float bounceOut(float t);

}  // namespace mv::ease
