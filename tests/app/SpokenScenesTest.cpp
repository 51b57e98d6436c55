// The voice across the game, through the real routes: the launch sets it from the settings file and the
// device's language; a block's level menu says the block's name as it opens, the journal its own, free
// play "Free play", the main menu nothing; a scene change cuts what the old scene was saying.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "app/SceneRoutes.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Language.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"
#include "state/Settings.h"
#include "state/Voice.h"

namespace {

using app_test::SceneTest;

// Three of the four tests enter the game with showMenu() and go on with choose(). What was said is
// read from mv::Audio, as a count of phrases asked for and the clips of the last one. Voice is one
// instance shared by the tests, so its language is put back to English after each.
class SpokenScenesTest : public SceneTest {
protected:
    void TearDown() override {
        Voice::instance().setLanguage("en");
        SceneTest::TearDown();
    }

    static mv::Audio& audio() { return mv::Audio::instance(); }

    // From the main menu through the real routes, the fade played out.
    void showMenu() {
        SceneRoutes::install();
        driver().show(MainMenu::createScene());
    }
    void choose(const std::string& button) {
        tap(menuButton(button));
        // Long enough for the fade to end, so the checks that follow see the new scene in place.
        driver().advance(0.6f);
    }
    // The main menu's buttons: a block's by its name, free play's and the journal's by their places at
    // the top and the foot of the column.
    mv::Node* menuButton(const std::string& name) {
        // Gathers only the layer's buttons, in child order, so a button added before free play or
        // after the journal would be taken for one of them.
        std::vector<mv::Node*> buttons;
        for (mv::Node* child : find("menu")->getChildren()) {
            if (dynamic_cast<mv::Button*>(child)) {
                buttons.push_back(child);
            }
        }
        if (name == "free play") {
            return buttons.front();
        }
        return name == "journal" ? buttons.back() : find("menu/" + name);
    }
    static void openBlocks() {
        // Starts at 1: block 0 needs no unlocking, and the last test opens it without this call.
        for (int block = 1; block < DataHolder::getInstance()->getBlockCount(); ++block) {
            DataHolder::getInstance()->setBlockLocked(block, false);
        }
    }
};

TEST_F(SpokenScenesTest, TheLaunchTakesTheVoiceFromTheSettingsFileInTheDevicesLanguage) {
    struct Case {
        const char* settings;  // the file's text; null: no file
        const char* language;
        bool speaks;
    };
    // A file whose first line is not recognised acts like no file at all: the voice stays on.
    const Case cases[] = {
        {nullptr, "en", true},
        {"mirvaldex settings 1\nvoice off\n", "en", false},
        {"mirvaldex settings 1\nvoice on\n", "ru", true},
        {"not our settings\n", "ru", true},
    };
    for (const Case& c : cases) {
        // Drops the settings held from the case before, so that the launch reads this case's file
        // anew.
        Settings::destroyInstance();
        mv::Language::setOverride(c.language);
        startDriver();
        if (c.settings) {
            // The temporary stream closes at the end of this statement, so the text is written out
            // before the launch reads it.
            std::ofstream(dataFolder_ + Settings::kFileName) << c.settings;
        }
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(Voice::instance().isEnabled(), c.speaks) << (c.settings ? c.settings : "no file");
        EXPECT_EQ(Voice::instance().language(), c.language);
        std::filesystem::remove(dataFolder_ + Settings::kFileName);
    }
}

TEST_F(SpokenScenesTest, EachBlocksLevelMenuSaysItsNameTheJournalItsOwnAndFreePlayFreePlay) {
    struct Case {
        const char* language;
        const char* button;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {"en", "b_0", {"voice/en/end-hours.mp3"}},
        {"en", "b_1", {"voice/en/end-minutes.mp3"}},
        {"en", "b_2", {"voice/en/end-time.mp3"}},
        {"en", "journal", {"voice/en/end-statistics.mp3"}},
        {"en", "free play", {"voice/en/end-free_play.mp3"}},
        {"ru", "b_0", {"voice/ru/end-chasy.mp3"}},
        {"ru", "journal", {"voice/ru/end-zhurnal.mp3"}},
        {"ru", "free play", {"voice/ru/end-svobodnaya_igra.mp3"}},
    };
    for (const Case& c : cases) {
        mv::Language::setOverride(c.language);
        // No launch runs here, so the voice is given its language by hand.
        Voice::instance().setLanguage(c.language);
        startDriver();
        openBlocks();
        // The checks compare with this starting count, so phrases asked for by earlier cases do
        // not matter.
        int asked = audio().phraseRequests();
        showMenu();
        EXPECT_EQ(audio().phraseRequests(), asked) << "the main menu says nothing";
        choose(c.button);
        EXPECT_EQ(audio().phraseRequests(), asked + 1) << c.language << " " << c.button;
        EXPECT_EQ(audio().lastPhrase(), c.clips) << c.language << " " << c.button;
    }
}

TEST_F(SpokenScenesTest, WithTheVoiceSwitchedOffNoSceneSaysAnything) {
    startDriver();
    openBlocks();
    Voice::instance().setEnabled(false);
    // One count for the whole loop: a single phrase from any of the four scenes, or from the main
    // menu between them, fails the test.
    int asked = audio().phraseRequests();
    for (const char* button : {"b_0", "b_2", "journal", "free play"}) {
        showMenu();
        choose(button);
    }
    EXPECT_EQ(audio().phraseRequests(), asked);
}

TEST_F(SpokenScenesTest, LeavingALessonCutsItsTaskAtOnceAndTheLevelMenuThenSaysItsName) {
    startDriver();
    showMenu();
    choose("b_0");
    // The main menu's layer is found as "menu" too, so the cast is what proves that the level menu
    // has opened.
    auto* menu = dynamic_cast<LevelMenu*>(find("menu"));
    ASSERT_NE(menu, nullptr);
    // This "b_0" is a button inside the level menu's scroll view, not the main menu's button of
    // the same name.
    tap(menu->getScrollView()->getInnerContainer()->getChildByName("b_0"));
    driver().advance(0.6f);
    auto* lesson = dynamic_cast<ClockScene*>(driver().director().getRunningScene()->getChildren().front());
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(Voice::instance().isSpeaking()) << "the lesson says its task";
    EXPECT_EQ(audio().lastPhrase().front(), "voice/en/lead-find_the_clock_that_shows.mp3");

    tap(lesson->getBackButton());
    // No time has been played since the tap, so the voice must stop as the fade begins and not
    // when the lesson is gone.
    EXPECT_TRUE(driver().director().isInTransition());
    EXPECT_FALSE(Voice::instance().isSpeaking()) << "still talking on the way out";
    driver().advance(0.6f);
    EXPECT_EQ(audio().lastPhrase(), std::vector<std::string>{"voice/en/end-hours.mp3"});
}

}  // namespace
