// Emitters drawn for real: a white puff in radius mode, a flying star trailing sparks that stay where
// they were born, and a burst of little stars. Saves the picture (MIRVALDEX_SCREENSHOT_DIR, else the
// test temp folder) for the README.
#include <gtest/gtest.h>

#include <string>

#include "engine/BasicActions.h"
#include "engine/ColorLayer.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "support/ReadmePicture.h"

namespace mv {
namespace {

// Draws three emitters over a plain dusk sky in one scene, steps the driver by fixed times and
// checks the final picture by reading its pixels. The emitters take their random numbers from the
// process engine, so Random::seed has to run before they are made. The burst joins later than the
// other two, so a single screenshot at 1.2 s catches all three. The checks work on averages,
// counts and a tolerance, not on exact pixels.
constexpr Color4B kDusk{40, 60, 120, 255};

ParticleSettings puff() {
    ParticleSettings settings = ParticleSettings::explosion(40);
    settings.texture = "img/particle.png";
    settings.mode = ParticleMode::Radius;
    // Each pair is a middle value and its spread: particles start 5 to 115 from the centre and end
    // 60 to 180 from it, so the puff swells.
    settings.radius.startRadius = {60.0f, 55.0f};
    settings.radius.endRadius = {120.0f, 60.0f};
    settings.radius.rotationPerSecond = {0.0f, 70.0f};
    settings.life = {1.2f, 0.2f};
    settings.startSize = {50.0f, 10.0f};
    settings.endSize = {100.0f, 10.0f};
    settings.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    settings.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    settings.positionVariance = {10.0f, 10.0f};
    return settings;
}

ParticleSettings sparks() {
    ParticleSettings settings;
    settings.maxParticles = 100;
    settings.texture = "img/star.png";
    settings.duration = 1.5f;
    settings.emissionRate = 16.0f;
    settings.gravity.speed = {0.0f, 0.0f};
    // Lives of 1.2 to 1.6 s keep the oldest spark alive in the picture taken at 1.2 s.
    settings.life = {1.4f, 0.2f};
    settings.startSize = {15.0f, 0.0f};
    settings.startColor = {1.0f, 1.0f, 0.0f, 1.0f};
    settings.endColor = {1.0f, 0.5f, 0.0f, 0.0f};
    settings.positionVariance = {45.0f, 45.0f};
    // The emitter is a child of the moving star; in emitter space the sparks would be carried
    // along and leave no trail.
    settings.space = ParticleSpace::Scene;
    settings.autoRemove = true;
    return settings;
}

ParticleSettings starBurst() {
    ParticleSettings settings = ParticleSettings::explosion(15);
    settings.texture = "img/star.png";
    settings.gravity.speed = {200.0f, 40.0f};
    settings.gravity.radialAcceleration = {-100.0f, 0.0f};
    settings.gravity.gravity = {0.0f, -100.0f};
    settings.life = {1.0f, 0.2f};
    settings.startSize = {30.0f, 5.0f};
    settings.endSize = {30.0f, 5.0f};
    settings.startColor = {1.0f, 1.0f, 0.0f, 1.0f};
    settings.endColor = {1.0f, 1.0f, 0.0f, 0.0f};
    settings.positionVariance = {20.0f, 20.0f};
    return settings;
}

float brightness(const Color4B& pixel) {
    return static_cast<float>(pixel.r + pixel.g + pixel.b) / 3.0f;
}

TEST(ParticlesRender, PuffTrailAndBurst) {
    setLogQuiet(true);
    Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    Random::seed(7);
    HeadlessDriver driver;
    ASSERT_TRUE(driver.ok());
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kDusk));
    driver.show(scene);

    ParticleSystem* white = ParticleSystem::create(puff());
    white->setPosition(Point(150.0f, 560.0f));
    scene->addChild(white, 2000);

    Sprite* star = Sprite::create("img/star.png");
    star->setColor({255, 235, 26});
    star->setPosition(Point(60.0f, 180.0f));
    star->runAction(MoveTo::create(1.2f, Point(400.0f, 330.0f)));
    ParticleSystem* trail = ParticleSystem::create(sparks());
    trail->setPosition(Point(38.0f, 34.0f));  // the middle of the star image
    star->addChild(trail, 0, "sparks");
    scene->addChild(star, 4500);

    driver.advance(0.85f);
    // Added at 0.85 s, the burst is 0.35 s old in the picture; its shortest life is 0.8 s, so no
    // little star has died yet.
    ParticleSystem* burst = ParticleSystem::create(starBurst());
    burst->setPosition(Point(370.0f, 610.0f));
    scene->addChild(burst, 6000);
    driver.advance(0.35f);
    ASSERT_TRUE(driver.saveScreenshot(readmetest::picturePath("particles-emitters.png")));

    const Image image = driver.screenshot();
    ASSERT_EQ(image.height, 800);
    // Scene y runs up and image rows run down: y = 10 reads row 789 of 800.
    auto pixel = [&](float x, float y) {
        return image.at(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    };
    const float sky = brightness(pixel(470.0f, 10.0f));
    // The puff lightens the sky around its centre.
    float puffBrightness = 0.0f;
    int samples = 0;
    for (float dx = -120.0f; dx <= 120.0f; dx += 8.0f) {
        for (float dy = -120.0f; dy <= 120.0f; dy += 8.0f) {
            puffBrightness += brightness(pixel(150.0f + dx, 560.0f + dy));
            ++samples;
        }
    }
    // The sky is (40 + 60 + 120) / 3 = 73.3, so the mean of the 31 x 31 samples has to pass about
    // 98.
    EXPECT_GT(puffBrightness / static_cast<float>(samples), sky + 25.0f);
    // Sparks stay along the path the star has flown, well behind it: warm colours, not the blue sky.
    int sparkPixels = 0;
    // Stopping at t = 0.6, about (264, 270), keeps the samples some 149 units from the star, now
    // at (400, 330), so its own yellow is not counted.
    for (float t = 0.0f; t < 0.6f; t += 0.005f) {
        const Point along = Point(60.0f, 180.0f) + (Point(400.0f, 330.0f) - Point(60.0f, 180.0f)) * t;
        for (float dy = -50.0f; dy <= 50.0f; dy += 2.0f) {
            const Color4B p = pixel(along.x, along.y + dy);
            sparkPixels += p.r > p.b + 20 ? 1 : 0;
        }
    }
    EXPECT_GT(sparkPixels, 40);
    // Far from every emitter the sky is untouched.
    EXPECT_NEAR(brightness(pixel(460.0f, 60.0f)), sky, 2.0f);
}

}  // namespace
}  // namespace mv
