// Plain geometry and colour types in design units. Vectors and matrices are GLM's.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace mv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
// A 2-D point or offset in design units (origin bottom-left, y up).
using Point = glm::vec2;

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin{0.0f, 0.0f};
    Size size;

    [[nodiscard]] float minX() const { return origin.x; }
    [[nodiscard]] float minY() const { return origin.y; }
    [[nodiscard]] float maxX() const { return origin.x + size.width; }
    [[nodiscard]] float maxY() const { return origin.y + size.height; }
    [[nodiscard]] Point center() const { return origin + Point(size.width, size.height) * 0.5f; }
    // Edges included, as a touch on the border of a button still hits it.
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
};

// An RGB colour in bytes: sprite tints and text colours.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(const Color3B&, const Color3B&) = default;
};

// An RGBA colour in bytes: colour layers and pixels read back.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const Color4B&, const Color4B&) = default;
};

// An RGBA colour in floats 0..1: mesh vertices and particles.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color4F&, const Color4F&) = default;
};

// p * (1 - t) + q * t per channel, alpha included.
[[nodiscard]] Color4F lerp(const Color4F& p, const Color4F& q, float t);
// The same per channel in bytes, truncated toward zero.
[[nodiscard]] Color3B lerp(const Color3B& p, const Color3B& q, float t);

// Angles turn into radians in double precision, so a float angle lands on the same radians wherever it
// is converted. Skeletons and particles work in float throughout, with kPiFloat and kRadiansPerDegree:
// the bird's poses and the emitters' sprays are made of those roundings.
inline constexpr double kPi = 3.141592653589793;
inline constexpr float kPiFloat = static_cast<float>(kPi);
inline constexpr float kRadiansPerDegree = kPiFloat / 180.0f;
[[nodiscard]] constexpr double degreesToRadians(double degrees) {
    return degrees * kPi / 180.0;
}
[[nodiscard]] constexpr double radiansToDegrees(double radians) {
    return radians * 180.0 / kPi;
}

inline constexpr Color3B kWhite3B{255, 255, 255};
inline constexpr Color3B kBlack3B{0, 0, 0};
inline constexpr Color4F kWhite4F{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F kBlack4F{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace mv
