// The launch: the view and loop settings, the first launch seeding the state file, the main menu shown
// at once; the resources it checks for; going to the background and back; and a level menu over a
// block with no levels.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "app/LaunchResources.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Key.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "state/DataHolder.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"
#include "support/TempFolder.h"

namespace {

using app_test::kTolerance;
using app_test::SceneTest;

// Adds nothing to the shared fixture but a name. Each test starts its own driver, since several of
// them must change the store or the resource root before the launch.
class LaunchTest : public SceneTest {};

// The director is first given values unlike the expected ones, such as 320 x 480 against 480 x 800
// and 0.5 against 1/60, so the checks pass only if the launch itself sets them.
TEST_F(LaunchTest, FirstLaunchSeedsTheStateAndShowsTheMainMenuAtOnce) {
    startDriver();
    // startDriver has already loaded a store. It is dropped, and the state file removed below, so
    // that the launch finds progress neither in memory nor on disk.
    DataHolder::destroyInstance();
    mv::Director& director = driver().director();
    director.setDesignResolution({320.0f, 480.0f});
    director.setContentScaleFactor(1.0f);
    director.setMinVisibleHeight(0.0f);
    director.setAnimationInterval(0.5);
    std::string statePath = dataFolder_ + DataHolder::kStateFileName;
    // Removing a file that does not exist is no error for this call, so it works whether or not
    // the store has saved yet.
    std::filesystem::remove(statePath);

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_NEAR(director.getDesignResolution().width, 480.0f, kTolerance);
    EXPECT_NEAR(director.getDesignResolution().height, 800.0f, kTolerance);
    EXPECT_NEAR(director.getContentScaleFactor(), 2.0f, kTolerance);
    EXPECT_NEAR(director.getMinVisibleHeight(), 640.0f, kTolerance);
    EXPECT_NEAR(director.getAnimationInterval(), 1.0 / 60.0, 1e-9);
    EXPECT_TRUE(std::filesystem::exists(statePath));
    // Sizes are compared rather than bytes, because a written state file carries a random word
    // that may differ from the one in the resource.
    EXPECT_EQ(std::filesystem::file_size(statePath),
              std::filesystem::file_size(DataHolder::getInstance()->initialDataPath()));
    // Shown directly, with no fade to wait for.
    EXPECT_FALSE(director.isInTransition());
    driver().step();
    mv::Scene* scene = director.getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<MainMenu*>(scene->getChildByName("menu")), nullptr);
}

// Needs no driver or data folder: the attributes are asked of a delegate that has not launched
// anything.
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

// The frame count is the measure: five steps in the background must add nothing, and one step
// after the return must add exactly one, so missed frames are not made up.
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

// The root points at a folder that does not exist, the store is dropped and the state file is
// removed, which leaves no source for the levels.
TEST_F(LaunchTest, LaunchFailsWhenThereIsNoLevelData) {
    startDriver();
    mv::Files::setResourceRoot(dataFolder_ + "nowhere");
    DataHolder::destroyInstance();
    std::filesystem::remove(dataFolder_ + DataHolder::kStateFileName);
    AppDelegate app;
    // An EXPECT and not an ASSERT, so that the resource root is put back even when the check
    // fails.
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
}

// A block without levels: no buttons, the list as high as the screen, only the back button reacts.
void collectSprites(mv::Node* node, std::vector<mv::Sprite*>& out) {
    // The starting node counts too if it is a sprite, and so do classes derived from Sprite. The
    // search goes on below a sprite, so nested ones are found.
    if (auto* sprite = dynamic_cast<mv::Sprite*>(node)) {
        out.push_back(sprite);
    }
    for (mv::Node* child : node->getChildren()) {
        collectSprites(child, out);
    }
}

// What the launch checks for is all the main menu reads: a folder of those files alone shows it with
// no placeholder, and without one of them the launch refuses.
TEST_F(LaunchTest, TheLaunchFilesAloneShowTheMainMenuWhole) {
    startDriver();
    TempFolder resources("mirvaldex-launch-resources-");
    for (const char* file : LaunchResources::kFiles) {
        std::filesystem::path target = resources.file(file);
        // copy_file does not create folders, so the one for a path such as img/lock.png must be
        // there first.
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::string(MIRVALDEX_TEST_RESOURCES) + "/" + file, target);
    }
    mv::Files::setResourceRoot(resources.path());
    // Textures already cached from the full resources would hide a file that the small folder
    // lacks.
    mv::TextureCache::instance().clear();
    DataHolder::destroyInstance();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    driver().step();
    std::vector<mv::Sprite*> sprites;
    collectSprites(driver().director().getRunningScene(), sprites);
    // Without a lower bound the loop below would pass on an empty list.
    EXPECT_GE(sprites.size(), 5u);  // the clouds, the locks, the sun and the moon
    for (const mv::Sprite* sprite : sprites) {
        EXPECT_FALSE(sprite->getTexture()->isPlaceholder()) << sprite->getName();
    }

    // The same folder has just launched well, so the refusal below can come only from this one
    // file being gone. The store is dropped again to make the second launch start afresh.
    std::filesystem::remove(resources.file("img/lock.png"));
    DataHolder::destroyInstance();
    EXPECT_FALSE(AppDelegate().applicationDidFinishLaunching());
    // The root goes back before the temporary folder it points at leaves scope.
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
}

// The invariants ask for at least three blocks but set no least number of levels, so an empty
// block 0 is valid data. It is written as a real state file and read back by the store.
TEST_F(LaunchTest, LevelMenuOfABlockWithoutLevels) {
    startDriver();
    StateData data;
    data.blockLocks = {false, false, false};
    data.levels[0] = {};
    for (int block : {1, 2}) {
        LevelDescription one;
        // Each record has to name the block it lies in, or the data would break the invariants.
        one.block = block;
        one.type = LevelType::HourPickAnalog;
        data.levels[block] = {one};
    }
    std::string path = dataFolder_ + "empty_block.dat";
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    ASSERT_TRUE(StateFile::write(*file, path, data, 1));
    ASSERT_TRUE(DataHolder::getInstance()->loadState(path));

    driver().show(LevelMenu::createScene(0));
    auto* menu = static_cast<LevelMenu*>(find("menu"));
    EXPECT_EQ(menu->getScrollView()->getInnerContainer()->getChildrenCount(), 0u);
    // By the rule for a filled list, 90 a level and 90 more, no levels would give just 90; the
    // screen's height of 800 holds instead.
    EXPECT_NEAR(menu->getScrollView()->getInnerContainerSize().height, 800.0f, kTolerance);
    // This is the height at which the first level's button stands in a filled menu.
    driver().tap({240.0f, 90.0f});
    EXPECT_TRUE(visits_.empty()) << lastVisit();
    tap(find("menu/back"));
    EXPECT_EQ(visits_, std::vector<std::string>{"main"});
}

}  // namespace
