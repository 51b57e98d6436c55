// Mesh nodes drawn for real on the GLES renderer (offscreen): each class's blend function decides how a
// half-transparent colour meets what is behind it.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "engine/ColorLayer.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "scenery/DynamicEarth.h"
#include "scenery/DynamicSky.h"
#include "scenery/Egg.h"

namespace {

// A pixel of the screenshot at design coordinates (one pixel per unit, y up).
mv::Color4B pixelAt(const mv::Image& image, float x, float y) {
    return image.at(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
}

class MeshRenderTest : public meshtest::PoolTest {
protected:
    void SetUp() override {
        if (!driver.ok()) {
            GTEST_SKIP() << "no GL context";
        }
    }
    mv::HeadlessDriver driver;
};

TEST_F(MeshRenderTest, HalfTransparentColoursBlendByEachClassFunction) {
    mv::Scene* scene = mv::Scene::create();
    scene->addChild(mv::ColorLayer::create({0, 0, 0, 255}));
    // The egg fades by its alpha.
    Egg* egg = Egg::create(true, true, true, true);
    egg->setColors(EggColorMode::Solid, {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    egg->setAlpha(0.5f);
    egg->setScale(2.0f);
    egg->setPosition(120.0f, 400.0f);
    scene->addChild(egg, 1);
    // The sky adds its colour over what is behind, which it scales by one minus alpha.
    DynamicSky* sky = DynamicSky::create({240.0f, 600.0f});
    sky->setColors({1.0f, 0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f, 0.5f});
    scene->addChild(sky, 1);
    driver.show(scene);
    const mv::Image image = driver.screenshot();
    ASSERT_FALSE(image.empty());

    const mv::Color4B faded = pixelAt(image, 120.0f, 400.0f + 110.0f);
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_EQ(faded.g, 0);
    const mv::Color4B added = pixelAt(image, 240.0f, 700.0f);
    EXPECT_EQ(added.r, 255);
    EXPECT_EQ(added.g, 0);
}

TEST_F(MeshRenderTest, SkyAndEarthMeetAtTheHorizonWithoutAGap) {
    mv::Scene* scene = mv::Scene::create();
    scene->addChild(mv::ColorLayer::create({255, 0, 255, 255}));
    scene->addChild(DynamicSky::create({240.0f, 300.0f}));
    scene->addChild(DynamicEarth::create({240.0f, 300.0f}));
    driver.show(scene);
    const mv::Image image = driver.screenshot();
    ASSERT_FALSE(image.empty());
    // No magenta shows through anywhere on screen.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const mv::Color4B pixel = image.at(x, y);
            ASSERT_FALSE(pixel.r > 200 && pixel.b > 200 && pixel.g < 50) << "gap at " << x << ", " << y;
        }
    }
    // Sky above the horizon, earth below; both take their day colours at the horizon.
    const mv::Color4B sky = pixelAt(image, 240.0f, 302.0f);
    const mv::Color4B earth = pixelAt(image, 240.0f, 298.0f);
    EXPECT_NEAR(sky.r, 153, 6);
    EXPECT_EQ(sky.b, 255);
    EXPECT_NEAR(earth.r, 153, 6);
    EXPECT_LT(earth.b, 5);
}

}  // namespace
