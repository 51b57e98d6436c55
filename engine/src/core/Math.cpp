// Colour blending.
#include "engine/Math.h"

#include <algorithm>

namespace mv {

namespace {
// Blends colours channel by channel, from p at t = 0 to q at t = 1.
float mix(float p, float q, float t) {
    return p * (1.0f - t) + q * t;
}
std::uint8_t mixByte(std::uint8_t p, std::uint8_t q, float t) {
    // Clamped before the cast, as t may lie outside 0 to 1; fractions are cut, so 127.5 gives 127.
    return static_cast<std::uint8_t>(std::clamp(mix(p, q, t), 0.0f, 255.0f));
}
}  // namespace

Color4F lerp(const Color4F& p, const Color4F& q, float t) {
    return {mix(p.r, q.r, t), mix(p.g, q.g, t), mix(p.b, q.b, t), mix(p.a, q.a, t)};
}

Color3B lerp(const Color3B& p, const Color3B& q, float t) {
    return {mixByte(p.r, q.r, t), mixByte(p.g, q.g, t), mixByte(p.b, q.b, t)};
}
}  // namespace mv
