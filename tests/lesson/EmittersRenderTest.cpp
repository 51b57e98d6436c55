// The game's own emitters drawn for real: the scenes' white puff in radius mode, a flying star trailing
// the lesson's sparks that stay where they were born, and the lesson's burst of little stars. Saves the
// picture (MIRVALDEX_SCREENSHOT_DIR, else the test temp folder) for the README.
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
#include "garden/SceneParts.h"
#include "lesson/LessonEmitters.h"
#include "support/ReadmePicture.h"

namespace mv {
namespace {

constexpr Color4B kDusk{40, 60, 120, 255};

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

    ParticleSystem* white = ParticleSystem::create(SceneParts::puff());
    white->setPosition(Point(150.0f, 560.0f));
    scene->addChild(white, 2000);

    Sprite* star = Sprite::create("img/star.png");
    star->setColor({255, 235, 26});
    star->setPosition(Point(60.0f, 180.0f));
    star->runAction(MoveTo::create(1.2f, Point(400.0f, 330.0f)));
    ParticleSystem* trail = ParticleSystem::create(LessonEmitters::trail());
    trail->setPosition(Point(38.0f, 34.0f));  // the middle of the star image
    star->addChild(trail, 0, "sparks");
    scene->addChild(star, 4500);

    driver.advance(0.85f);
    ParticleSystem* burst = ParticleSystem::create(LessonEmitters::spark());
    burst->setPosition(Point(370.0f, 610.0f));
    scene->addChild(burst, 6000);
    driver.advance(0.35f);
    ASSERT_TRUE(driver.saveScreenshot(readmetest::picturePath("particles-emitters.png")));

    const Image image = driver.screenshot();
    ASSERT_EQ(image.height, 800);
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
    EXPECT_GT(puffBrightness / static_cast<float>(samples), sky + 25.0f);
    // Sparks stay along the path the star has flown, well behind it: warm colours, not the blue sky.
    int sparkPixels = 0;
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
