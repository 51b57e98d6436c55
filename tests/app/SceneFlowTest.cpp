// The real routes: every way between the menus, the garden and the journal, through real touches and
// key releases, each a 0.5 s fade through white.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "app/SceneRoutes.h"
#include "clocks/RandomTime.h"
#include "engine/Director.h"
#include "engine/Key.h"
#include "engine/Scene.h"
#include "garden/GrowScene.h"
#include "garden/SceneFlow.h"
#include "garden/Statistics.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"

namespace {

using app_test::SceneTest;

// Plays the game through its director and checks after each action which scene is running. SetUp
// leaves every test on the main menu with the routes installed; from there a test taps, releases a
// key or calls a SceneFlow function, then calls expectFade, which uses up the fade and leaves the
// next scene ready for input. Scenes are told apart by the type of their single layer. Level data
// and pending tree growth live in the shared DataHolder, so a test changes them before it opens
// the scene that depends on them.
class SceneFlowTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        startDriver();
        SceneRoutes::install();
        driver().show(MainMenu::createScene());
    }
    // What the running scene holds: its one layer.
    template <typename T>
    T* showing() {
        // Gives null when no scene runs, when the scene has more or fewer than one child, or when
        // that child is of another type. A non-null result therefore proves which scene is up.
        mv::Scene* scene = driver().director().getRunningScene();
        return scene && scene->getChildrenCount() == 1 ? dynamic_cast<T*>(scene->getChildren().front())
                                                       : nullptr;
    }
    // Lets the fade play out; the scene must change only once it is half-way.
    template <typename From, typename To>
    void expectFade() {
        // Must follow the action at once, since the times count from the start of the fade: 0.2 s
        // is before the middle at 0.25 s, and 0.2 + 0.31 = 0.51 s is just past the end. When From
        // and To are the same type, these checks can't tell the old scene from the new one, so the
        // caller has to compare pointers or descriptions.
        EXPECT_TRUE(driver().director().isInTransition());
        driver().advance(0.2f);
        EXPECT_NE(showing<From>(), nullptr) << "changed before the fade was half-way";
        driver().advance(0.31f);
        EXPECT_NE(showing<To>(), nullptr) << "not changed when the fade ended";
        EXPECT_FALSE(driver().director().isInTransition());
    }
    // Taps the clock that shows the target time once the clocks have flown in, then waits for the buttons
    // that end the level.
    void answerRight(ClockScene* lesson) {
        driver().advance(2.0f);
        int hour = 0;
        int minute = 0;
        // Entry 0 is the target time; it fills both variables, and the clock to tap is then found
        // by the name made from them.
        RandomTime::getTimeAt(hour, minute, 0);
        mv::Node* right = lesson->getChildByName(ClockScene::choiceClockName(hour, minute));
        ASSERT_NE(right, nullptr);
        driver().tap(app_test::worldPosition(right));
        ASSERT_TRUE(lesson->isAnsweredRight());
        driver().advance(4.0f);
    }
    mv::Node* menuButton(const std::string& name) { return find("menu/" + name); }
    // Works only while the level menu is running, as the result of showing is used without a
    // check. The buttons sit inside the scroll view's inner container, and level counts from 0.
    mv::Node* levelButton(int level) {
        return showing<LevelMenu>()->getScrollView()->getInnerContainer()->getChildByName(
            "b_" + std::to_string(level));
    }
    // Keeps the order of the menu's children. The tests rely on it: the first button starts free
    // play and the last opens the journal, so a button added at either end would send them
    // elsewhere.
    std::vector<mv::Node*> menuButtons() {
        std::vector<mv::Node*> buttons;
        for (mv::Node* child : find("menu")->getChildren()) {
            if (dynamic_cast<mv::Button*>(child)) {
                buttons.push_back(child);
            }
        }
        return buttons;
    }
};

TEST_F(SceneFlowTest, MainMenuToLevelMenuAndBackByButtonAndKey) {
    tap(menuButton("b_0"));
    expectFade<MainMenu, LevelMenu>();
    EXPECT_EQ(showing<LevelMenu>()->getBlock(), 0);
    tap(find("menu/back"));
    expectFade<LevelMenu, MainMenu>();
    tap(menuButton("b_0"));
    expectFade<MainMenu, LevelMenu>();
    driver().releaseKey(mv::Key::Back);
    expectFade<LevelMenu, MainMenu>();
}

TEST_F(SceneFlowTest, MainMenuToJournalAndBackByButtonAndKey) {
    tap(menuButtons().back());
    expectFade<MainMenu, Statistics>();
    tap(find("journal/back"));
    expectFade<Statistics, MainMenu>();
    tap(menuButtons().back());
    expectFade<MainMenu, Statistics>();
    driver().releaseKey(mv::Key::Back);
    expectFade<Statistics, MainMenu>();
}

TEST_F(SceneFlowTest, GardenBackButtonAndKeyLeadToTheMainMenu) {
    // Growth is made non-zero first; otherwise the later check for 0 would pass even if leaving
    // the garden did not clear it.
    DataHolder::getInstance()->growTree(60);
    SceneFlow::toGarden(false, 0, 4);
    expectFade<MainMenu, GrowScene>();
    tap(find("garden/back"));
    expectFade<GrowScene, MainMenu>();
    EXPECT_EQ(DataHolder::getInstance()->growedBy(), 0);

    DataHolder::getInstance()->growTree(60);
    SceneFlow::toGarden(true, 0, 0);
    expectFade<MainMenu, GrowScene>();
    driver().releaseKey(mv::Key::Back);
    expectFade<GrowScene, MainMenu>();
    EXPECT_EQ(DataHolder::getInstance()->growedBy(), 0);
}

// The lessons of block 0 made into picking exercises, whatever the shipped levels ask, so that a test can
// answer them with one tap on the right clock.
void makePickingLessons() {
    // Changes the shared descriptions in place, so it has to run before a lesson is opened. The
    // loops cover every block, which the closing screen test needs because it plays block 2.
    DataHolder* data = DataHolder::getInstance();
    for (int block = 0; block < data->getBlockCount(); ++block) {
        for (int level = 0; level < data->getLevelCount(block); ++level) {
            data->getDescription(block, level)->type = LevelType::HourPickAnalog;
        }
    }
}

TEST_F(SceneFlowTest, FreePlayAndBackByButton) {
    tap(menuButtons().front());
    expectFade<MainMenu, ClockScene>();
    // Free play and lessons share the ClockScene type, so only the description tells them apart.
    EXPECT_EQ(showing<ClockScene>()->getDescription()->type, LevelType::FreePlay);
    driver().advance(1.0f);
    tap(showing<ClockScene>()->getBackButton());
    expectFade<ClockScene, MainMenu>();
}

TEST_F(SceneFlowTest, LevelMenuToLessonAndBackByButtonAndKey) {
    DataHolder* data = DataHolder::getInstance();
    tap(menuButton("b_0"));
    expectFade<MainMenu, LevelMenu>();
    tap(levelButton(0));
    expectFade<LevelMenu, ClockScene>();
    // Compares pointers: the lesson has to use the very description that DataHolder holds for this
    // level.
    EXPECT_EQ(showing<ClockScene>()->getDescription(), data->getDescription(0, 0));
    driver().advance(1.0f);
    tap(showing<ClockScene>()->getBackButton());
    expectFade<ClockScene, LevelMenu>();
    EXPECT_EQ(showing<LevelMenu>()->getBlock(), 0);
    tap(levelButton(0));
    expectFade<LevelMenu, ClockScene>();
    driver().releaseKey(mv::Key::Back);
    expectFade<ClockScene, LevelMenu>();
}

TEST_F(SceneFlowTest, FinishedLessonReplaysOrGoesOn) {
    makePickingLessons();
    DataHolder* data = DataHolder::getInstance();
    SceneFlow::toLesson(data->getDescription(0, 0));
    expectFade<MainMenu, ClockScene>();
    ClockScene* first = showing<ClockScene>();
    answerRight(first);
    tap(first->getChildByTag(ClockScene::kReplayTag));
    expectFade<ClockScene, ClockScene>();
    ClockScene* replay = showing<ClockScene>();
    // Both scenes are ClockScenes, so the differing pointer is what shows that a replay builds a
    // new one. After the fade, first is only compared and no longer used as a scene.
    EXPECT_NE(replay, first);
    EXPECT_EQ(replay->getDescription(), data->getDescription(0, 0));
    answerRight(replay);
    tap(replay->getChildByTag(ClockScene::kNextTag));
    expectFade<ClockScene, ClockScene>();
    EXPECT_EQ(showing<ClockScene>()->getDescription(), data->getDescription(0, 1));
}

TEST_F(SceneFlowTest, EveryFourthLevelGrowsTheTreeInTheGardenThenGoesOn) {
    makePickingLessons();
    DataHolder* data = DataHolder::getInstance();
    // Levels count from 0, so index 3 is the fourth level, and the lesson after the garden is
    // index 4.
    data->openLevel(0, 3);
    SceneFlow::toLesson(data->getDescription(0, 3));
    expectFade<MainMenu, ClockScene>();
    answerRight(showing<ClockScene>());
    tap(showing<ClockScene>()->getChildByTag(ClockScene::kNextTag));
    expectFade<ClockScene, GrowScene>();
    int growth = data->growedBy();
    EXPECT_GT(growth, 0);
    // Waits 0.1 s for each unit of growth and 0.5 s more before tapping on; a growth of 20 would
    // take 2.5 s.
    driver().advance(0.1f * static_cast<float>(growth) + 0.5f);
    tap(find("garden/next"));
    expectFade<GrowScene, ClockScene>();
    EXPECT_EQ(showing<ClockScene>()->getDescription(), data->getDescription(0, 4));
    EXPECT_EQ(data->growedBy(), 0);
}

TEST_F(SceneFlowTest, TheLastLevelLeadsToTheClosingScreen) {
    makePickingLessons();
    DataHolder* data = DataHolder::getInstance();
    int last = data->getLevelCount(2) - 1;
    data->openLevel(2, last);
    SceneFlow::toLesson(data->getDescription(2, last));
    expectFade<MainMenu, ClockScene>();
    answerRight(showing<ClockScene>());
    tap(showing<ClockScene>()->getChildByTag(ClockScene::kNextTag));
    expectFade<ClockScene, GrowScene>();
    // The closing form of the garden is recognised by its visible title and hidden next button, as
    // the scene type is the same as after any fourth level.
    EXPECT_TRUE(find("garden/title")->isVisible());
    EXPECT_FALSE(find("garden/next")->isVisible());
}

TEST_F(SceneFlowTest, FreePlayBackKeyLeadsToTheMainMenu) {
    tap(menuButtons().front());
    expectFade<MainMenu, ClockScene>();
    driver().releaseKey(mv::Key::Back);
    expectFade<ClockScene, MainMenu>();
}

TEST_F(SceneFlowTest, LockedBlockStaysOnTheMainMenu) {
    tap(menuButton("b_1"));
    EXPECT_FALSE(driver().director().isInTransition());
    // Longer than a whole fade, so a change that started late would show here as well.
    driver().advance(0.6f);
    EXPECT_NE(showing<MainMenu>(), nullptr);
}

TEST_F(SceneFlowTest, BackKeyOnTheMainMenuEndsTheGame) {
    EXPECT_FALSE(driver().director().isEnding());
    driver().releaseKey(mv::Key::Back);
    EXPECT_TRUE(driver().director().isEnding());
}

}  // namespace

namespace {

// Has its own fixture because it reads pixels and so starts the driver with the Gles renderer.
class SceneFadePixelsTest : public app_test::SceneTest {};

TEST_F(SceneFadePixelsTest, TheScreenTurnsWhiteHalfWay) {
    startDriver(800, mv::RendererKind::Gles);
    SceneRoutes::install();
    driver().show(MainMenu::createScene());
    SceneFlow::toJournal();
    driver().advance(0.25f);
    mv::Image middle = driver().screenshot();
    // An empty image would skip the loop and pass without looking at anything.
    ASSERT_FALSE(middle.pixels.empty());
    // Each pixel takes 4 bytes, so the step samples every 997th pixel: i = 3988 is pixel 997. A
    // channel may fall up to 10 short of full white.
    for (std::size_t i = 0; i < middle.pixels.size(); i += 4 * 997) {
        ASSERT_GE(middle.pixels[i], 245) << "pixel " << i / 4;
        ASSERT_GE(middle.pixels[i + 2], 245) << "pixel " << i / 4;
    }
}

}  // namespace
