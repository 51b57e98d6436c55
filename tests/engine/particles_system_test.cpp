// The emitter node in a scene: its batch of quads, particles left behind by a moving emitter in scene
// space (and carried along in emitter space), removal when done, and seeded repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine_test_support.h"

namespace mv {
namespace {

class ParticleSystemTest : public engine_test::RecordingSceneTest {
protected:
    void SetUp() override {
        Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        RecordingSceneTest::SetUp();
    }

    // The quads of the frame's particle batches, in drawing order.
    [[nodiscard]] std::vector<Quad> drawnQuads() const {
        std::vector<Quad> quads;
        for (const RecordedCommand& command : frame()) {
            quads.insert(quads.end(), command.quads.begin(), command.quads.end());
        }
        return quads;
    }
};

Point centerOf(const Quad& quad) {
    return Point((quad.bottomLeft.position + quad.topRight.position) * 0.5f);
}

// A still trail: particles born where the emitter is and left there, as the flying star's sparks.
ParticleSettings trail(ParticleSpace space) {
    ParticleSettings settings;
    settings.maxParticles = 100;
    settings.texture = "img/star.png";
    settings.duration = 1.5f;
    settings.emissionRate = 16.0f;
    settings.life = {1.4f, 0.0f};
    settings.startSize = {15.0f, 0.0f};
    settings.space = space;
    return settings;
}

TEST_F(ParticleSystemTest, DrawsAllParticlesAsOneBatchOfTexturedQuads) {
    ParticleSettings settings = ParticleSettings::explosion(40);
    settings.texture = "img/particle.png";
    ParticleSystem* emitter = ParticleSystem::create(settings);
    emitter->setPosition(Point(240.0f, 400.0f));
    scene_->addChild(emitter, 2000);
    driver_.step(7);
    const std::vector<RecordedCommand>& frame = driver_.recording()->frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].type, DrawCommand::Type::Quads);
    // Its texture, or for particles far smaller than the image a halved copy of it.
    std::vector<std::uint64_t> copies;
    for (float texelsPerPixel : {1.0f, 3.0f, 6.0f, 12.0f}) {
        copies.push_back(emitter->getTexture()->reducedFor(texelsPerPixel)->serial());
    }
    EXPECT_NE(std::find(copies.begin(), copies.end(), frame[0].textureSerial), copies.end());
    EXPECT_EQ(frame[0].quads.size(), 40u);
    EXPECT_EQ(driver_.recording()->stats().drawCalls, 1);
}

TEST_F(ParticleSystemTest, SceneSpaceParticlesStayBehindAMovingEmitter) {
    struct Case {
        ParticleSpace space;
        float expectedFirstX;  // where the first particle is drawn after the carrier moved 200 right
    };
    const Case cases[] = {{ParticleSpace::Scene, 100.0f}, {ParticleSpace::Emitter, 300.0f}};
    for (const Case& c : cases) {
        Node* carrier = Node::create();
        carrier->setPosition(Point(100.0f, 400.0f));
        carrier->addChild(ParticleSystem::create(trail(c.space)));
        scene_->addChild(carrier);
        driver_.step(6);  // the first spark is born after 1/16 s
        carrier->setPosition(Point(300.0f, 400.0f));
        driver_.step(30);
        const std::vector<Quad> quads = drawnQuads();
        ASSERT_GE(quads.size(), 8u);
        EXPECT_NEAR(centerOf(quads.front()).x, c.expectedFirstX, 1e-3f);
        EXPECT_NEAR(centerOf(quads.back()).x, 300.0f, 1e-3f);
        carrier->removeFromParent();
        driver_.step();
    }
}

TEST_F(ParticleSystemTest, ParticlesTakeTheEmittersScaleAndOnlyEmitterSpaceTurns) {
    struct Case {
        ParticleSpace space;
        float expectedRise;  // of the quad's bottom-right corner over its bottom-left one
    };
    for (const Case& c : {Case{ParticleSpace::Emitter, 30.0f}, Case{ParticleSpace::Scene, 0.0f}}) {
        ParticleSettings settings = trail(c.space);
        settings.duration = ParticleSettings::kBurst;
        settings.maxParticles = 1;
        settings.angle = {0.0f, 0.0f};
        settings.gravity.speed = {60.0f, 0.0f};
        ParticleSystem* emitter = ParticleSystem::create(settings);
        emitter->setPosition(Point(200.0f, 300.0f));
        emitter->setScale(2.0f);
        emitter->setRotation(-90.0f);  // a quarter turn counter-clockwise
        scene_->addChild(emitter);
        driver_.step(31);  // half a second of travel at 60 units a second along the emitter's x axis
        const std::vector<Quad> quads = drawnQuads();
        ASSERT_EQ(quads.size(), 1u);
        const Vec3 bottom = quads[0].bottomRight.position - quads[0].bottomLeft.position;
        // The star's longer side is its width: 15 units, doubled by the scale, turned or upright.
        EXPECT_NEAR(glm::length(bottom), 30.0f, 1e-3f);
        EXPECT_NEAR(bottom.y, c.expectedRise, 1e-3f);
        // 30 units of travel, doubled: up the screen when turned, to the right when not.
        const Point expected = c.expectedRise != 0.0f ? Point(200.0f, 360.0f) : Point(260.0f, 300.0f);
        EXPECT_NEAR(centerOf(quads[0]).x, expected.x, 0.05f);
        EXPECT_NEAR(centerOf(quads[0]).y, expected.y, 0.05f);
        emitter->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RemovesItselfWhenFinishedAndItsLastParticleDied) {
    struct Case {
        const char* name;
        bool autoRemove;
        bool expectedPresent;
    };
    for (const Case& c : {Case{"auto-removing", true, false}, Case{"kept", false, true}}) {
        ParticleSettings settings = ParticleSettings::explosion(20);
        settings.texture = "img/particle.png";
        settings.life = {0.5f, 0.0f};
        settings.autoRemove = c.autoRemove;
        ParticleSystem* emitter = ParticleSystem::create(settings);
        scene_->addChild(emitter, 2000, "puff");
        driver_.advance(0.55f);  // 0.1 s of emission, lives of 0.5 s: the last ones still alive
        EXPECT_NE(scene_->getChildByName("puff"), nullptr) << c.name;
        driver_.advance(0.1f);
        EXPECT_EQ(scene_->getChildByName("puff") != nullptr, c.expectedPresent) << c.name;
        scene_->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, StoppedEmittersLetTheirParticlesPlayOut) {
    ParticleSettings settings = trail(ParticleSpace::Scene);
    settings.duration = ParticleSettings::kEndless;
    settings.emissionRate = 30.0f;
    settings.autoRemove = true;
    ParticleSystem* emitter = ParticleSystem::create(settings);
    scene_->addChild(emitter, 0, "sparks");
    driver_.advance(0.5f);
    emitter->stopSystem();
    const int alive = emitter->getParticleCount();
    EXPECT_GT(alive, 10);
    driver_.step();
    EXPECT_FALSE(emitter->isActive());
    EXPECT_EQ(emitter->getParticleCount(), alive);
    driver_.advance(1.5f);
    EXPECT_EQ(scene_->getChildByName("sparks"), nullptr);
}

TEST_F(ParticleSystemTest, SeedingTheProcessEngineRepeatsTheParticles) {
    constexpr std::uint32_t kSeed = 4242;
    auto run = [&] {
        Random::seed(kSeed);
        ParticleSettings settings = ParticleSettings::explosion(25);
        settings.texture = "img/particle.png";
        settings.positionVariance = {80.0f, 80.0f};
        settings.gravity.gravity = {0.0f, -500.0f};
        ParticleSystem* emitter = ParticleSystem::create(settings);
        emitter->setPosition(Point(240.0f, 400.0f));
        scene_->addChild(emitter);
        driver_.step(20);
        std::vector<float> trace;
        for (const Quad& quad : drawnQuads()) {
            trace.push_back(quad.topRight.position.x);
            trace.push_back(quad.topRight.position.y);
            trace.push_back(quad.topRight.color.a);
        }
        emitter->removeFromParent();
        return trace;
    };
    SCOPED_TRACE(testing::Message() << "seed " << kSeed);
    const std::vector<float> first = run();
    EXPECT_EQ(first.size(), 75u);
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace mv
