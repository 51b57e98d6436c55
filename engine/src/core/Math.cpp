// Colour blending and conversion.
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {
float mix(float p, float q, float t) {
    return p * (1.0f - t) + q * t;
}
std::uint8_t mixByte(std::uint8_t p, std::uint8_t q, float t) {
    return static_cast<std::uint8_t>(std::clamp(mix(p, q, t), 0.0f, 255.0f));
}
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color4F lerp(const Color4F& p, const Color4F& q, float t) {
    return {mix(p.r, q.r, t), mix(p.g, q.g, t), mix(p.b, q.b, t), mix(p.a, q.a, t)};
}

Color3B lerp(const Color3B& p, const Color3B& q, float t) {
    return {mixByte(p.r, q.r, t), mixByte(p.g, q.g, t), mixByte(p.b, q.b, t)};
}

Color4F toColor4F(const Color4B& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color4B toColor4B(const Color4F& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

}  // namespace mv
