// The lesson's emitter settings.
#include "lesson/LessonEmitters.h"

namespace {
constexpr const char* kPuffImage = "img/particle.png";
constexpr const char* kStarImage = "img/star.png";
constexpr mv::Color4F kYellow{1.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

mv::ParticleSettings LessonEmitters::drop() {
    mv::ParticleSettings settings = mv::ParticleSettings::explosion(25);
    settings.texture = kPuffImage;
    // Only the value is replaced here; anything else the explosion preset put into speed stays as
    // it was.
    settings.gravity.speed.value = 100.0f;
    settings.gravity.gravity = {0.0f, -500.0f};
    settings.life = {0.7f, 0.1f};
    settings.startSize = {40.0f, 5.0f};
    settings.endSize = {20.0f, 5.0f};
    settings.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // The colour darkens from grey to black while its alpha falls to 0, so each puff has faded out
    // completely by the end of its life instead of popping away.
    settings.endColor = {0.0f, 0.0f, 0.0f, 0.0f};
    settings.positionVariance = {80.0f, 80.0f};
    return settings;
}

mv::ParticleSettings LessonEmitters::spark() {
    mv::ParticleSettings settings = mv::ParticleSettings::explosion(15);
    settings.texture = kStarImage;
    settings.gravity.speed.value = 200.0f;
    settings.gravity.radialAcceleration = {-100.0f, 0.0f};
    settings.gravity.gravity = {0.0f, -100.0f};
    settings.life = {1.0f, 0.2f};
    settings.startSize = {30.0f, 5.0f};
    settings.endSize = {30.0f, 5.0f};
    settings.startColor = kYellow;
    // This is the same yellow with alpha 0, so the stars fade without changing hue.
    settings.endColor = {1.0f, 1.0f, 0.0f, 0.0f};
    settings.positionVariance = {20.0f, 20.0f};
    return settings;
}

mv::ParticleSettings LessonEmitters::trail() {
    mv::ParticleSettings settings;
    settings.maxParticles = 100;
    settings.texture = kStarImage;
    settings.duration = 1.5f;
    // Sixteen sparks a second over 1.5 seconds make about 24 in the whole run, far under the limit
    // of 100, so the limit does not hold back emission. Raise both together if the trail is to
    // become much denser.
    settings.emissionRate = 16.0f;
    settings.life = {1.4f, 0.2f};
    settings.startSize = {15.0f, 0.0f};
    settings.endSize = {15.0f, 0.0f};
    settings.startColor = kYellow;
    settings.endColor = {1.0f, 0.5f, 0.0f, 0.0f};
    settings.positionVariance = {45.0f, 45.0f};
    settings.space = mv::ParticleSpace::Scene;
    settings.autoRemove = true;
    return settings;
}
