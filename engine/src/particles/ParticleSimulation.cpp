// Particle birth and motion in gravity and radius mode.
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace mv {

namespace {

// Frame times summed in floats fall a little short: sixty frames of 1/60 s may come to 0.99999 s. These
// let an emitter end on its last frame and give the whole count its rate owes.
constexpr float kTimeTolerance = 1e-4f;
constexpr float kBirthTolerance = 1e-3f;

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings, std::uint32_t seed)
    : settings_(settings), random_(seed) {
    settings_.check();
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleSimulation::update(float dt, Vec2 origin) {
    for (Particle& particle : particles_) {
        particle.timeLeft -= dt;
        if (particle.timeLeft > 0.0f) {
            move(particle, dt);
        }
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.timeLeft <= 0.0f; });
    if (emitting_) {
        emit(dt, origin);
    }
}

void ParticleSimulation::stop() {
    emitting_ = false;
}

void ParticleSimulation::emit(float dt, Vec2 origin) {
    const float duration = settings_.duration;
    const bool endless = duration == ParticleSettings::kEndless;
    if (duration == ParticleSettings::kBurst) {
        owed_ = static_cast<float>(settings_.maxParticles);
    } else {
        const float emitting = endless ? dt : std::min(dt, duration - elapsed_);
        owed_ += settings_.emissionRate * std::max(emitting, 0.0f);
    }
    elapsed_ += dt;

    while (owed_ + kBirthTolerance >= 1.0f && liveCount() < settings_.maxParticles) {
        spawn(origin);
        owed_ -= 1.0f;
    }
    // A full emitter skips the births it has no room for instead of saving them up for a later gush.
    owed_ = std::min(owed_, 1.0f);
    if (!endless && elapsed_ + kTimeTolerance >= duration) {
        emitting_ = false;
    }
}

void ParticleSimulation::spawn(Vec2 origin) {
    Particle particle;
    particle.origin = origin;
    // Named draws, since the compiler picks the order of constructor arguments (gcc right to left, clang
    // left to right) and a seed must give the same particles in every build: y first, as gcc drew them.
    const float spreadY = symmetric();
    const float spreadX = symmetric();
    particle.spread = settings_.positionVariance * Vec2(spreadX, spreadY);
    particle.offset = particle.spread;

    const float life = std::max(vary(settings_.life), 0.0f);
    particle.timeLeft = life;
    // A particle born dead still shows once; it needs no rates of change.
    const float perSecond = life > 0.0f ? 1.0f / life : 0.0f;

    particle.size = std::max(vary(settings_.startSize), 0.0f);
    const float endSize = settings_.endSize.value == ParticleSettings::kSameAsStart
                              ? particle.size
                              : std::max(vary(settings_.endSize), 0.0f);
    particle.sizeDelta = (endSize - particle.size) * perSecond;

    particle.color = glm::clamp(vary(settings_.startColor, settings_.startColorVariance), 0.0f, 1.0f);
    const Vec4 endColor = glm::clamp(vary(settings_.endColor, settings_.endColorVariance), 0.0f, 1.0f);
    particle.colorDelta = (endColor - particle.color) * perSecond;

    const float angle = vary(settings_.angle) * kRadiansPerDegree;
    if (settings_.mode == ParticleMode::Gravity) {
        const GravityMotion& motion = settings_.gravity;
        particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * vary(motion.speed);
        particle.radialAcceleration = vary(motion.radialAcceleration);
        particle.tangentialAcceleration = vary(motion.tangentialAcceleration);
    } else {
        const RadiusMotion& motion = settings_.radius;
        particle.angle = angle;
        particle.radius = std::max(vary(motion.startRadius), 0.0f);
        particle.radiusDelta = (std::max(vary(motion.endRadius), 0.0f) - particle.radius) * perSecond;
        particle.angularVelocity = vary(motion.rotationPerSecond) * kRadiansPerDegree;
        particle.offset += Vec2(std::cos(angle), std::sin(angle)) * particle.radius;
    }
    particles_.push_back(particle);
}

void ParticleSimulation::move(Particle& particle, float dt) const {
    if (settings_.mode == ParticleMode::Gravity) {
        const float distance = glm::length(particle.offset);
        const Vec2 outward = distance > 0.0f ? particle.offset / distance : Vec2(0.0f);
        const Vec2 around(-outward.y, outward.x);
        const Vec2 acceleration = settings_.gravity.gravity + outward * particle.radialAcceleration +
                                  around * particle.tangentialAcceleration;
        particle.velocity += acceleration * dt;
        particle.offset += particle.velocity * dt;
    } else {
        particle.angle += particle.angularVelocity * dt;
        particle.radius = std::max(particle.radius + particle.radiusDelta * dt, 0.0f);
        particle.offset =
            particle.spread + Vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.radius;
    }
    particle.size = std::max(particle.size + particle.sizeDelta * dt, 0.0f);
    particle.color = glm::clamp(particle.color + particle.colorDelta * dt, 0.0f, 1.0f);
}

float ParticleSimulation::vary(const Varying<float>& varying) {
    return varying.value + varying.variance * symmetric();
}

Vec4 ParticleSimulation::vary(const Color4F& color, const Color4F& variance) {
    return {color.r + variance.r * symmetric(), color.g + variance.g * symmetric(),
            color.b + variance.b * symmetric(), color.a + variance.a * symmetric()};
}

float ParticleSimulation::symmetric() {
    constexpr float kScale = 2.0f / static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return static_cast<float>(random_() - std::minstd_rand::min()) * kScale - 1.0f;
}

}  // namespace mv
