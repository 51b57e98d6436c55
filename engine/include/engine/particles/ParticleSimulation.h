// The particles of one emitter as plain data: birth, ageing, motion and death, with no drawing. The
// emitter node feeds it the frame time and its birth point; tests and benchmarks drive it directly.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Math.h"
#include "engine/particles/ParticleSettings.h"

namespace mv {

struct Particle {
    Vec2 origin{0.0f, 0.0f};  // the emitter's point at birth, in the emitter's space
    Vec2 spread{0.0f, 0.0f};  // the birth point's position variance, kept by radius motion
    Vec2 offset{0.0f, 0.0f};  // from `origin`; the particle is drawn at origin + offset
    Vec2 velocity{0.0f, 0.0f};
    float radialAcceleration = 0.0f;
    float tangentialAcceleration = 0.0f;
    float angle = 0.0f;  // radians, radius motion
    float angularVelocity = 0.0f;
    float radius = 0.0f;
    float radiusDelta = 0.0f;  // per second
    float size = 0.0f;
    float sizeDelta = 0.0f;  // per second
    Vec4 color{1.0f};
    Vec4 colorDelta{0.0f};  // per second
    float timeLeft = 0.0f;

    [[nodiscard]] Vec2 position() const { return origin + offset; }
};

class ParticleSimulation {
public:
    // The same settings and seed give the same particles, frame for frame.
    ParticleSimulation(const ParticleSettings& settings, std::uint32_t seed);

    // Ages and moves the live particles by `dt` seconds, drops the dead, then gives birth at `origin`
    // to those the emission owes for this step.
    void update(float dt, Vec2 origin);
    // Ends emission; live particles play out.
    void stop();

    [[nodiscard]] const ParticleSettings& settings() const { return settings_; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
    [[nodiscard]] int liveCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] bool isEmitting() const { return emitting_; }
    // Emission is over and the last particle has died.
    [[nodiscard]] bool isFinished() const { return !emitting_ && particles_.empty(); }

private:
    void emit(float dt, Vec2 origin);
    void spawn(Vec2 origin);
    void move(Particle& particle, float dt) const;
    [[nodiscard]] float vary(const Varying<float>& varying);
    [[nodiscard]] Vec4 vary(const Color4F& color, const Color4F& variance);
    [[nodiscard]] float symmetric();  // uniform in [-1, 1]

    ParticleSettings settings_;
    std::minstd_rand random_;
    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;
    float owed_ = 0.0f;  // births due but not yet given, fractional
    bool emitting_ = true;
};

}  // namespace mv
