// Landscape windows: every scene keeps the layout of a 480 x 640 portrait window inside the centred
// play area, and touches reach it through the letterbox while the bands beside it do nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "garden/GrowScene.h"
#include "garden/Statistics.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"

namespace {

using app_test::SceneTest;

struct Window {
    int width, height;
};

struct SceneCase {
    const char* name;
    std::function<mv::Scene*()> build;
};

const SceneCase kScenes[] = {
    {"main menu", [] { return MainMenu::createScene(); }},
    {"level menu", [] { return LevelMenu::createScene(0); }},
    {"lesson", [] { return ClockScene::createScene(DataHolder::getInstance()->getDescription(2, 0)); }},
    {"garden", [] { return GrowScene::createScene(false, 0, 4); }},
    {"journal", [] { return Statistics::createScene(); }},
};

// Every node under `node` as its path, whether it shows, and its box in world units.
void collectLayout(const mv::Node* node, const std::string& path, std::vector<std::string>& out) {
    const mv::Size& size = node->getContentSize();
    mv::Point low = node->convertToWorldSpace({0.0f, 0.0f});
    mv::Point high = node->convertToWorldSpace({size.width, size.height});
    char box[96];
    std::snprintf(box, sizeof(box), " %d (%.2f %.2f) (%.2f %.2f)", node->isVisible(), low.x, low.y, high.x,
                  high.y);
    out.push_back(path + box);
    int index = 0;
    for (const mv::Node* child : node->getChildren()) {
        std::string name = child->getName();
        if (name.empty()) {
            name = '#';
            name += std::to_string(index);
        }
        collectLayout(child, path + "/" + name, out);
        ++index;
    }
}

class LandscapeTest : public SceneTest {
protected:
    // Launches the game as the executable does, in a window of that size.
    void launchIn(Window window) {
        startDriverInWindow(window.width, window.height);
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        test_support::recordRoutes(visits_);
    }

    // A second of the scene, from the same random draws whatever the window.
    std::vector<std::string> layoutOf(const SceneCase& scene) {
        mv::Random::seed(7);
        mv::Random::seed48(7);
        driver().show(scene.build());
        driver().step(60);
        std::vector<std::string> layout;
        collectLayout(driver().director().getRunningScene(), "", layout);
        return layout;
    }

    // Where a platform would report a click on the design point `at`, in window pixels from the top.
    [[nodiscard]] mv::Point windowPixelOf(mv::Point at) const {
        const mv::ViewLayout view = driver_->director().getViewLayout();
        const mv::PixelRect& area = view.playArea();
        const mv::Size& visible = view.visibleSize();
        return {static_cast<float>(area.x) + at.x * static_cast<float>(area.width) / visible.width,
                view.drawablePixels().height -
                    (static_cast<float>(area.y) + at.y * static_cast<float>(area.height) / visible.height)};
    }
};

TEST_F(LandscapeTest, EverySceneKeepsThePortraitLayoutInWideWindows) {
    std::vector<std::vector<std::string>> portrait;
    launchIn({480, 640});
    for (const SceneCase& scene : kScenes) {
        portrait.push_back(layoutOf(scene));
    }
    for (Window window : {Window{1280, 720}, Window{1024, 768}, Window{1920, 1080}}) {
        launchIn(window);
        EXPECT_EQ(driver().director().getVisibleSize(), (mv::Size{480.0f, 640.0f}));
        for (std::size_t i = 0; i < std::size(kScenes); ++i) {
            SCOPED_TRACE(std::string(kScenes[i].name) + " at " + std::to_string(window.width) + "x" +
                         std::to_string(window.height));
            EXPECT_EQ(layoutOf(kScenes[i]), portrait[i]);
        }
    }
}

TEST_F(LandscapeTest, AClickReachesTheNodeUnderItAndTheBandsDoNothing) {
    launchIn({1280, 720});
    driver().show(LevelMenu::createScene(0));
    const mv::Point back = test_support::worldPosition(find("menu/back"));
    const mv::Point firstLevel = test_support::worldPosition(find("menu/scroll/b_0"));
    const float areaLeft = windowPixelOf({0.0f, 0.0f}).x;
    const float areaRight = windowPixelOf({480.0f, 0.0f}).x;

    // Level with each button, in the band: a view that clamped or stretched would hit them.
    driver().tapWindowPixel({areaLeft - 2.0f, windowPixelOf(back).y});
    driver().tapWindowPixel({areaRight + 2.0f, windowPixelOf(firstLevel).y});
    driver().tapWindowPixel({10.0f, windowPixelOf(firstLevel).y});
    EXPECT_TRUE(visits_.empty()) << lastVisit();

    driver().tapWindowPixel(windowPixelOf(firstLevel));
    EXPECT_EQ(lastVisit(), "lesson 0 0");
    driver().tapWindowPixel(windowPixelOf(back));
    EXPECT_EQ(lastVisit(), "main");
}

}  // namespace
