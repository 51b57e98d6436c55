// Checking emitter settings, and the explosion preset.
#include "engine/particles/ParticleSettings.h"

#include "engine/Assert.h"

namespace mv {

namespace {
// Also the divisor for the explosion's emission rate, so changing it alters how fast the particles
// appear but not how many are owed.
constexpr float kExplosionDuration = 0.1f;
}

// The ParticleSimulation constructor calls this on its own copy, before it reserves room for
// maxParticles.
void ParticleSettings::check() const {
    MV_ASSERT(maxParticles > 0, "an emitter needs room for at least one particle");
    MV_ASSERT(duration == kEndless || duration >= 0.0f, "duration is a time, kBurst or kEndless");
    MV_ASSERT(emissionRate >= 0.0f, "emission rate cannot be negative");
    MV_ASSERT(life.value >= 0.0f && life.variance >= 0.0f, "life and its variance cannot be negative");
    MV_ASSERT(startSize.value >= 0.0f, "start size cannot be negative");
    MV_ASSERT(endSize.value >= 0.0f || endSize.value == kSameAsStart, "end size is a size or kSameAsStart");
}

ParticleSettings ParticleSettings::explosion(int maxParticles) {
    ParticleSettings settings;
    settings.maxParticles = maxParticles;
    settings.duration = kExplosionDuration;
    // Spreads the whole count over the duration: 50 particles in 0.1 s is a rate of 500 a second.
    settings.emissionRate = static_cast<float>(maxParticles) / kExplosionDuration;
    // The variance is added or subtracted, so angles run from -270 to 450 degrees and cover every
    // direction.
    settings.angle = {90.0f, 360.0f};
    settings.gravity.speed = {70.0f, 40.0f};
    settings.life = {1.0f, 0.5f};
    settings.startSize = {15.0f, 10.0f};
    settings.autoRemove = true;
    return settings;
}

}  // namespace mv
