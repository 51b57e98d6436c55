// The scroll view drawn for real: a list of level buttons clipped to its window. Saves the picture
// (MIRVALDEX_SCREENSHOT_DIR, else the test temp folder) for the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ColorLayer.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/ReadmePicture.h"

namespace mv {
namespace {

constexpr Color4B kSky{120, 190, 235, 255};
constexpr Color4B kPanel{250, 240, 215, 255};
// The window of the list on screen.
constexpr float kWindowBottom = 120.0f;
constexpr float kWindowTop = 680.0f;

// Twelve numbered level buttons on a winding path, the last four locked.
ScrollView* levelList() {
    const float innerHeight = 90.0f * 12 + 90.0f;
    ScrollView* scroll = ScrollView::create({480.0f, kWindowTop - kWindowBottom}, {480.0f, innerHeight});
    scroll->setPosition(Point(0.0f, kWindowBottom));
    scroll->getInnerContainer()->addChild(ColorLayer::create(kPanel, {480.0f, innerHeight}), 0);
    const float offsets[] = {50.0f, 50.0f, 80.0f, 80.0f};
    for (int i = 0; i < 12; ++i) {
        ButtonStyle style;
        style.normalImage = "img/lvl_button.png";
        style.title = std::to_string(i + 1);
        style.titleStyle.size = 40.0f;
        style.titleStyle.color = {0, 128, 255};
        Button* button = Button::create(style);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        button->setPosition(Point(240.0f + side * offsets[i % 4], 90.0f + 90.0f * static_cast<float>(i)));
        button->setBright(i < 8);
        scroll->getInnerContainer()->addChild(button, 100);
    }
    return scroll;
}

bool isColor(const Color4B& pixel, const Color4B& expected) {
    auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    return near(pixel.r, expected.r) && near(pixel.g, expected.g) && near(pixel.b, expected.b);
}

TEST(ScrollViewRender, ClipsTheListToItsWindow) {
    setLogQuiet(true);
    Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    HeadlessDriver driver;
    ASSERT_TRUE(driver.ok());
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kSky));
    ScrollView* scroll = levelList();
    scroll->jumpToBottom();
    scene->addChild(scroll, 1000);
    driver.show(scene);
    // Drag the list 320 units on, so that buttons stand across both edges of the window and the
    // locked ones come into view.
    driver.touchDown({240.0f, 650.0f});
    for (int i = 1; i <= 33; ++i) {
        driver.touchMove({240.0f, 650.0f - 10.0f * static_cast<float>(i)});
        driver.step();
    }
    driver.step(10);  // let the finger rest, so nothing glides
    driver.touchUp({240.0f, 320.0f});
    driver.step(60);
    EXPECT_NEAR(scroll->getScrollOffset(), -320.0f, 1.0f);
    ASSERT_TRUE(driver.saveScreenshot(readmetest::picturePath("ui-scroll-view.png")));

    const Image image = driver.screenshot();
    ASSERT_EQ(image.width, 480);
    ASSERT_EQ(image.height, 800);
    auto pixel = [&](float x, float y) {
        return image.at(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    };
    int panelRows = 0;
    for (float y = 0.0f; y < 800.0f; y += 4.0f) {
        const bool inWindow = y > kWindowBottom + 1.0f && y < kWindowTop - 1.0f;
        const bool outside = y < kWindowBottom - 1.0f || y > kWindowTop + 1.0f;
        // The panel's edge column never meets a button: sky outside the window, panel inside.
        if (outside) {
            EXPECT_TRUE(isColor(pixel(4.0f, y), kSky)) << "y " << y;
        }
        if (inWindow) {
            EXPECT_TRUE(isColor(pixel(4.0f, y), kPanel)) << "y " << y;
            ++panelRows;
        }
        // Down the path of buttons, nothing but sky shows outside the window.
        if (outside) {
            EXPECT_TRUE(isColor(pixel(290.0f, y), kSky)) << "button pixel outside the window at y " << y;
        }
    }
    EXPECT_GT(panelRows, 100);
    // The buttons are drawn inside it: the column through the right-hand buttons is not all panel.
    int buttonPixels = 0;
    for (float y = kWindowBottom + 2.0f; y < kWindowTop - 2.0f; y += 2.0f) {
        buttonPixels += isColor(pixel(290.0f, y), kPanel) ? 0 : 1;
    }
    EXPECT_GT(buttonPixels, 40);
}

}  // namespace
}  // namespace mv
