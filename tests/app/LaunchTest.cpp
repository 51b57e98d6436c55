// The launch: the view and loop settings, the first launch seeding the state file, the main menu shown
// at once; going to the background and back; and a level menu over a block with no levels.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Key.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "state/DataHolder.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"

namespace {

using app_test::kTolerance;
using app_test::SceneTest;

class LaunchTest : public SceneTest {};

TEST_F(LaunchTest, FirstLaunchSeedsTheStateAndShowsTheMainMenuAtOnce) {
    startDriver();
    DataHolder::destroyInstance();
    mv::Director& director = driver().director();
    director.setDesignResolution({320.0f, 480.0f});
    director.setContentScaleFactor(1.0f);
    director.setAnimationInterval(0.5);
    std::string statePath = dataFolder_ + DataHolder::kStateFileName;
    std::filesystem::remove(statePath);

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_NEAR(director.getDesignResolution().width, 480.0f, kTolerance);
    EXPECT_NEAR(director.getDesignResolution().height, 800.0f, kTolerance);
    EXPECT_NEAR(director.getContentScaleFactor(), 2.0f, kTolerance);
    EXPECT_NEAR(director.getAnimationInterval(), 1.0 / 60.0, 1e-9);
    EXPECT_TRUE(std::filesystem::exists(statePath));
    EXPECT_EQ(std::filesystem::file_size(statePath),
              std::filesystem::file_size(DataHolder::getInstance()->initialDataPath()));
    // Shown directly, with no fade to wait for.
    EXPECT_FALSE(director.isInTransition());
    driver().step();
    mv::Scene* scene = director.getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<MainMenu*>(scene->getChildByName("menu")), nullptr);
}

TEST(LaunchContextTest, AsksForEightBitColourDepthAndStencilWithoutMultisampling) {
    mv::ContextAttributes attributes = AppDelegate().contextAttributes();
    EXPECT_EQ(attributes.red, 8);
    EXPECT_EQ(attributes.green, 8);
    EXPECT_EQ(attributes.blue, 8);
    EXPECT_EQ(attributes.alpha, 8);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    EXPECT_EQ(attributes.multisamples, 0);
}

TEST_F(LaunchTest, BackgroundStopsTheLoopAndTheSoundAndForegroundRestartsThem) {
    startDriver();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    mv::Director& director = driver().director();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(mv::Audio::instance().isPaused());
    std::uint64_t frames = director.getFrameCount();
    driver().step(5);
    EXPECT_EQ(director.getFrameCount(), frames) << "a stopped loop must not run frames";
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(mv::Audio::instance().isPaused());
    driver().step();
    EXPECT_EQ(director.getFrameCount(), frames + 1);
}

TEST_F(LaunchTest, LaunchFailsWhenThereIsNoLevelData) {
    startDriver();
    mv::Files::setResourceRoot(dataFolder_ + "nowhere");
    DataHolder::destroyInstance();
    std::filesystem::remove(dataFolder_ + DataHolder::kStateFileName);
    AppDelegate app;
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
}

// A block without levels: no buttons, the list as high as the screen, only the back button reacts.
TEST_F(LaunchTest, LevelMenuOfABlockWithoutLevels) {
    startDriver();
    StateData data;
    data.blockLocks = {false, false, false};
    data.levels[0] = {};
    for (int block : {1, 2}) {
        LevelDescription one;
        one.block = block;
        data.levels[block] = {one};
    }
    std::string path = dataFolder_ + "empty_block.dat";
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    ASSERT_TRUE(StateFile::write(*file, path, data, 1));
    ASSERT_TRUE(DataHolder::getInstance()->loadState(path));

    driver().show(LevelMenu::createScene(0));
    auto* menu = static_cast<LevelMenu*>(find("menu"));
    EXPECT_EQ(menu->getScrollView()->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_NEAR(menu->getScrollView()->getInnerContainerSize().height, 800.0f, kTolerance);
    driver().tap({240.0f, 90.0f});
    EXPECT_TRUE(visits_.empty()) << lastVisit();
    tap(find("menu/back"));
    EXPECT_EQ(visits_, std::vector<std::string>{"main"});
}

}  // namespace
