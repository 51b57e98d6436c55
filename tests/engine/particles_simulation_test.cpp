// The particle simulation on its own: births over time, life spans, motion in both modes, colours and
// sizes, birth spaces and seeded repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/particles/ParticleSimulation.h"

namespace mv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Fixed, so the random values are the same in every run and a failure can be repeated.
constexpr std::uint32_t kSeed = 20261223;

// Runs `frames` updates at 60 fps with a fixed birth point.
void run(ParticleSimulation& simulation, int frames, glm::vec2 origin = {0.0f, 0.0f}) {
    for (int i = 0; i < frames; ++i) {
        simulation.update(kFrame, origin);
    }
}

// Settings whose particles outlast the tests that count them: a life of 100 s with no variance,
// against 300 frames or 5 s in the longest count. Pairs such as life hold a value and its
// variance.
ParticleSettings longLived(int maxParticles, float duration, float rate) {
    ParticleSettings settings;
    settings.maxParticles = maxParticles;
    settings.duration = duration;
    settings.emissionRate = rate;
    settings.life = {100.0f, 0.0f};
    return settings;
}

struct CountCase {
    const char* name;
    ParticleSettings settings;
    int frames;
    int expectedLive;
    bool expectedEmitting;
};

TEST(ParticleSimulation, CountsParticlesOverTime) {
    // The life is replaced so that deaths can't lower the counts; the births stay those of
    // explosion(40).
    const ParticleSettings explosion = [] {
        ParticleSettings settings = ParticleSettings::explosion(40);
        settings.life = {100.0f, 0.0f};
        return settings;
    }();
    // Expected counts are rate times time, up to the duration and the maximum. At 16 per second,
    // 60 frames give 16 and 90 frames give 24, where the 1.5 s end. The explosion spreads 40
    // births over 0.1 s, or 6 frames, so 3 frames give 20. At 100 per second the maximum of 10
    // holds the count down, yet the emitter still counts as emitting.
    const CountCase cases[] = {
        {"burst, first frame", longLived(25, ParticleSettings::kBurst, 0.0f), 1, 25, false},
        {"explosion, halfway", explosion, 3, 20, true},
        {"explosion, all within 0.1 s", explosion, 6, 40, false},
        {"explosion, nothing after", explosion, 30, 40, false},
        {"16 per second, one second in", longLived(100, 1.5f, 16.0f), 60, 16, true},
        {"16 per second for 1.5 s", longLived(100, 1.5f, 16.0f), 90, 24, false},
        {"16 per second, long after", longLived(100, 1.5f, 16.0f), 300, 24, false},
        {"endless, three seconds", longLived(100, ParticleSettings::kEndless, 3.0f), 180, 9, true},
        {"capped by the maximum", longLived(10, ParticleSettings::kEndless, 100.0f), 60, 10, true},
    };
    for (const CountCase& c : cases) {
        ParticleSimulation simulation(c.settings, kSeed);
        run(simulation, c.frames);
        EXPECT_EQ(simulation.liveCount(), c.expectedLive) << c.name;
        EXPECT_EQ(simulation.isEmitting(), c.expectedEmitting) << c.name;
    }
}

// At 60 births per second one particle comes per frame, so ten updates fill the emitter. A life of
// 0.5 s is 30 frames, which leaves it full for a while before the first places come free.
TEST(ParticleSimulation, FullEmitterSkipsBirthsInsteadOfSavingThemUp) {
    ParticleSettings settings = longLived(10, ParticleSettings::kEndless, 60.0f);
    settings.life = {0.5f, 0.0f};
    ParticleSimulation simulation(settings, kSeed);
    run(simulation, 10);
    ASSERT_EQ(simulation.liveCount(), 10);
    // Half a second on, the first ten die; the emitter refills at its rate, one a frame, not in a gush.
    int most = 0;
    // Sixty updates are one second, twice a particle's life, so the window takes in the deaths of
    // the first ten and the births that follow. The figure kept is the largest net growth in a
    // single update.
    for (int i = 0; i < 60; ++i) {
        const int before = simulation.liveCount();
        simulation.update(kFrame, {0.0f, 0.0f});
        most = std::max(most, simulation.liveCount() - before);
    }
    EXPECT_LE(most, 1);
}

// A life of 1.2 s with variance 0.2 means 1.0 to 1.4 s. The burst puts all 200 births in the first
// update, so the particles share one age from then on.
TEST(ParticleSimulation, ParticlesLiveTheirLifeSpan) {
    ParticleSettings settings = longLived(200, ParticleSettings::kBurst, 0.0f);
    settings.life = {1.2f, 0.2f};
    ParticleSimulation simulation(settings, kSeed);
    run(simulation, 1);
    for (const Particle& particle : simulation.particles()) {
        EXPECT_GE(particle.timeLeft, 1.0f);
        EXPECT_LE(particle.timeLeft, 1.4f);
    }
    // 59 updates after the birth add up to 59/60 = 0.983 s, just short of the shortest life, so
    // not one may be missing.
    run(simulation, 59);  // one second after birth: none has reached 1.0 s yet
    EXPECT_EQ(simulation.liveCount(), 200);
    run(simulation, 12);  // 1.2 s: some have died, some live on
    EXPECT_GT(simulation.liveCount(), 0);
    EXPECT_LT(simulation.liveCount(), 200);
    run(simulation, 13);  // 1.417 s: past the longest life
    EXPECT_EQ(simulation.liveCount(), 0);
    EXPECT_TRUE(simulation.isFinished());
}

// One particle that sets out along +x and lives exactly 1 s, so 30 updates after its birth are
// half its life. The tests below run 31 in all, since the first update gives birth and does not
// yet move it.
ParticleSettings singleParticle() {
    ParticleSettings settings = longLived(1, ParticleSettings::kBurst, 0.0f);
    settings.life = {1.0f, 0.0f};
    settings.angle = {0.0f, 0.0f};
    return settings;
}

// After half a second x has moved by 100 * 0.5 = 50 and y by -500 * 0.25 / 2 = -62.5. Stepping by
// frames instead of solving exactly shifts y by about 2.1, which the tolerance of 2.5 allows for.
// position() includes the birth point, so both are measured from (10, 20).
TEST(ParticleSimulation, GravityModeFollowsSpeedAndGravity) {
    ParticleSettings settings = singleParticle();
    settings.gravity.speed = {100.0f, 0.0f};
    settings.gravity.gravity = {0.0f, -500.0f};
    ParticleSimulation simulation(settings, kSeed);
    run(simulation, 1, {10.0f, 20.0f});
    run(simulation, 30, {10.0f, 20.0f});  // half a second
    const glm::vec2 position = simulation.particles().at(0).position();
    EXPECT_NEAR(position.x, 10.0f + 50.0f, 0.01f);
    // 20 - 500 t² / 2, give or take the frame-stepped integration.
    EXPECT_NEAR(position.y, 20.0f - 62.5f, 2.5f);
}

TEST(ParticleSimulation, RadialAndTangentialAccelerationPullAndTurn) {
    struct Case {
        const char* name;
        float radial;
        float tangential;
        float expectedDistanceChange;  // sign only
        float expectedYSign;
    };
    const Case cases[] = {
        {"pulled back", -300.0f, 0.0f, -1.0f, 0.0f},
        {"pushed out", 300.0f, 0.0f, 1.0f, 0.0f},
        {"turned counter-clockwise", 0.0f, 300.0f, 0.0f, 1.0f},
        {"turned clockwise", 0.0f, -300.0f, 0.0f, -1.0f},
    };
    // The same flight with no extra acceleration, about 50 units along x, is the yardstick for
    // each case's change in distance.
    ParticleSettings free = singleParticle();
    free.gravity.speed = {100.0f, 0.0f};
    ParticleSimulation reference(free, kSeed);
    run(reference, 31);
    const glm::vec2 straight = reference.particles().at(0).offset;
    for (const Case& c : cases) {
        ParticleSettings settings = free;
        settings.gravity.radialAcceleration = {c.radial, 0.0f};
        settings.gravity.tangentialAcceleration = {c.tangential, 0.0f};
        ParticleSimulation simulation(settings, kSeed);
        run(simulation, 31);
        const glm::vec2 offset = simulation.particles().at(0).offset;
        // An acceleration of 300 over half a second moves a particle by roughly 300 * 0.25 / 2 =
        // 37.5, so a threshold of 5 tells a real effect from rounding.
        const float change = glm::length(offset) - glm::length(straight);
        // Multiplying by the expected sign lets one comparison serve both directions. Zero skips
        // the check, because turning changes the distance as well.
        if (c.expectedDistanceChange != 0.0f) {
            EXPECT_GT(change * c.expectedDistanceChange, 5.0f) << c.name;
        }
        if (c.expectedYSign != 0.0f) {
            EXPECT_GT(offset.y * c.expectedYSign, 5.0f) << c.name;
        } else {
            // A purely radial pull acts along the line of flight, which is the x axis here, so y
            // must stay at 0.
            EXPECT_NEAR(offset.y, 0.0f, 1e-4f) << c.name;
        }
    }
}

// The radius goes from 60 to 120 over the 1 s life. The newborn stands at angle 0, so x is 100 +
// 60 = 160. Half a life later the radius is 90 and the angle 90 * 0.5 = 45 degrees, where x and y
// are equal, about 63.6 each.
TEST(ParticleSimulation, RadiusModeCirclesTheBirthPoint) {
    ParticleSettings settings = singleParticle();
    settings.mode = ParticleMode::Radius;
    settings.radius.startRadius = {60.0f, 0.0f};
    settings.radius.endRadius = {120.0f, 0.0f};
    settings.radius.rotationPerSecond = {90.0f, 0.0f};
    ParticleSimulation simulation(settings, kSeed);
    run(simulation, 1, {100.0f, 100.0f});
    EXPECT_NEAR(simulation.particles().at(0).position().x, 160.0f, 1e-3f);
    run(simulation, 30, {100.0f, 100.0f});  // half its life: radius 90, turned by 45 degrees
    const glm::vec2 offset = simulation.particles().at(0).offset;
    EXPECT_NEAR(glm::length(offset), 90.0f, 1e-2f);
    EXPECT_NEAR(offset.x, offset.y, 1e-2f);
}

// Halfway through life each value is the mean of its start and end: size (50 + 100) / 2 = 75,
// green (1 + 0.5) / 2 = 0.75, alpha (1 + 0) / 2 = 0.5.
TEST(ParticleSimulation, SizesAndColoursBlendOverLife) {
    ParticleSettings settings = singleParticle();
    settings.startSize = {50.0f, 0.0f};
    settings.endSize = {100.0f, 0.0f};
    settings.startColor = {1.0f, 1.0f, 0.0f, 1.0f};
    settings.endColor = {1.0f, 0.5f, 0.0f, 0.0f};
    ParticleSimulation simulation(settings, kSeed);
    run(simulation, 31);  // half its life
    const Particle& particle = simulation.particles().at(0);
    EXPECT_NEAR(particle.size, 75.0f, 1e-3f);
    EXPECT_NEAR(particle.color.g, 0.75f, 1e-4f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-4f);

    // With kSameAsStart the end size must follow the particle's own drawn size, somewhere in 10 to
    // 20, and not the mean of 15. So the size at birth is read first and compared 40 frames later,
    // while the 1 s life still runs.
    settings.endSize = {ParticleSettings::kSameAsStart, 0.0f};
    settings.startSize = {15.0f, 5.0f};
    ParticleSimulation same(settings, kSeed);
    run(same, 1);
    const float start = same.particles().at(0).size;
    run(same, 40);
    EXPECT_FLOAT_EQ(same.particles().at(0).size, start);
}

TEST(ParticleSimulation, VariancesStayWithinTheirRanges) {
    ParticleSettings settings = longLived(300, ParticleSettings::kBurst, 0.0f);
    settings.startSize = {5.0f, 2.0f};
    settings.positionVariance = {100.0f, 20.0f};
    settings.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    settings.startColorVariance = {0.2f, 0.0f, 0.9f, 0.5f};
    ParticleSimulation simulation(settings, kSeed);
    run(simulation, 1, {240.0f, 270.0f});
    float widest = 0.0f;
    for (const Particle& particle : simulation.particles()) {
        EXPECT_GE(particle.size, 3.0f);
        EXPECT_LE(particle.size, 7.0f);
        EXPECT_LE(std::abs(particle.position().x - 240.0f), 100.0f);
        EXPECT_LE(std::abs(particle.position().y - 270.0f), 20.0f);
        EXPECT_GE(particle.color.r, 0.3f);
        EXPECT_LE(particle.color.r, 0.7f);
        EXPECT_FLOAT_EQ(particle.color.g, 0.5f);
        EXPECT_LE(particle.color.b, 1.0f);  // varied past 1, clamped
        widest = std::max(widest, std::abs(particle.position().x - 240.0f));
    }
    // The bounds above would also pass if no variance were applied; this one would not.
    EXPECT_GT(widest, 80.0f);  // the spread is really used
}

// At 60 per second each update gives one birth, so particle i is born with the origin at 10 * i:
// 0, 10, up to 90. None dies within the test, so the list stays in order of birth and the index
// names the update.
TEST(ParticleSimulation, ParticlesKeepTheirBirthPointWhenTheOriginMoves) {
    ParticleSettings settings = longLived(100, ParticleSettings::kEndless, 60.0f);
    ParticleSimulation simulation(settings, kSeed);
    for (int i = 0; i < 10; ++i) {
        simulation.update(kFrame, {10.0f * static_cast<float>(i), 0.0f});
    }
    ASSERT_EQ(simulation.liveCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(simulation.particles()[static_cast<std::size_t>(i)].origin.x,
                        10.0f * static_cast<float>(i));
    }
}

TEST(ParticleSimulation, SameSeedRepeatsDifferentSeedDoesNot) {
    ParticleSettings settings = ParticleSettings::explosion(40);
    settings.positionVariance = {80.0f, 80.0f};
    settings.gravity.gravity = {0.0f, -500.0f};
    // Writes down offset and size of each live particle after each of 20 updates, so a difference
    // in the number of births or deaths shows as well, through the length of the list.
    auto trace = [&](std::uint32_t seed) {
        ParticleSimulation simulation(settings, seed);
        std::vector<float> values;
        for (int frame = 0; frame < 20; ++frame) {
            simulation.update(kFrame, {0.0f, 0.0f});
            for (const Particle& particle : simulation.particles()) {
                values.push_back(particle.offset.x);
                values.push_back(particle.offset.y);
                values.push_back(particle.size);
            }
        }
        return values;
    };
    SCOPED_TRACE(testing::Message() << "seed " << kSeed);
    // Vectors of floats compare exactly, with no tolerance: the same seed must repeat to the last
    // bit. For the other seed a single differing value is enough.
    EXPECT_EQ(trace(kSeed), trace(kSeed));
    EXPECT_NE(trace(kSeed), trace(kSeed + 1));
}

}  // namespace
}  // namespace mv
