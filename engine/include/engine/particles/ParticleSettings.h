// Everything that shapes a particle emitter, as one struct of defaults that callers override field by
// field; `check()` guards it where it enters an emitter.
#pragma once

#include <string>

#include "engine/Math.h"

namespace mv {

// A value drawn uniformly from [value - variance, value + variance] for each particle.
template <typename T>
struct Varying {
    T value{};
    T variance{};
};

// How particles move after birth.
enum class ParticleMode {
    Gravity,  // a velocity, bent by gravity and by pulls toward and around the emitter
    Radius,   // a point circling the emitter while its radius changes
};

// Where particles live once born.
enum class ParticleSpace {
    Emitter,  // in the emitter's own coordinates: they move, turn and scale with it
    // In scene coordinates: they stay where they were born while the emitter moves on, upright, sized
    // by the emitter's scale.
    Scene,
};

struct GravityMotion {
    Vec2 gravity{0.0f, 0.0f};
    Varying<float> speed{0.0f, 0.0f};
    // Positive pushes away from the emitter, negative pulls toward it.
    Varying<float> radialAcceleration{0.0f, 0.0f};
    // Positive turns counter-clockwise around the emitter.
    Varying<float> tangentialAcceleration{0.0f, 0.0f};
};

struct RadiusMotion {
    Varying<float> startRadius{0.0f, 0.0f};
    Varying<float> endRadius{0.0f, 0.0f};
    // Degrees per second, counter-clockwise positive.
    Varying<float> rotationPerSecond{0.0f, 0.0f};
};

struct ParticleSettings {
    // `duration` values besides a positive time.
    static constexpr float kEndless = -1.0f;
    static constexpr float kBurst = 0.0f;  // every particle at once, on the first update
    // An `endSize.value` that keeps each particle at its start size.
    static constexpr float kSameAsStart = -1.0f;
    static constexpr Color4F kNoColorVariance{0.0f, 0.0f, 0.0f, 0.0f};

    int maxParticles = 100;
    std::string texture;  // a resource path ("img/particle.png"); the emitter node needs one
    float duration = kEndless;
    float emissionRate = 10.0f;  // particles per second; a burst ignores it
    ParticleMode mode = ParticleMode::Gravity;
    GravityMotion gravity;
    RadiusMotion radius;
    // The direction of travel (gravity mode) or the starting polar angle (radius mode), in degrees
    // counter-clockwise from the x axis.
    Varying<float> angle{90.0f, 0.0f};
    Varying<float> life{1.0f, 0.0f};  // seconds
    Varying<float> startSize{10.0f, 0.0f};
    Varying<float> endSize{kSameAsStart, 0.0f};
    // Each channel varies on its own and stays within 0..1.
    Color4F startColor = kWhite4F;
    Color4F startColorVariance = kNoColorVariance;
    Color4F endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Color4F endColorVariance = kNoColorVariance;
    // Birth points spread by up to this much on each axis around the emitter.
    Vec2 positionVariance{0.0f, 0.0f};
    ParticleSpace space = ParticleSpace::Emitter;
    // Adds colour instead of blending over what lies behind: glows and sparkles.
    bool additive = false;
    // The emitter leaves its parent once it has stopped emitting and its last particle died.
    bool autoRemove = false;

    // Asserts on settings no emitter can run (no particles, a negative rate, a negative life...).
    void check() const;

    // A blast: all `maxParticles` leave within 0.1 s in every direction (angle 90 ± 360 degrees) with a
    // speed variance of 40, and the emitter removes itself when they are gone. Callers set the rest;
    // the count is given here because the emission rate follows from it.
    [[nodiscard]] static ParticleSettings explosion(int maxParticles);
};

}  // namespace mv
