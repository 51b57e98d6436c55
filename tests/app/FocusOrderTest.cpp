// Every scene's way for the keys: Tab reaches every pressable thing once, in order, starting on the
// first thing a child would press, and leaves out nothing a finger could press; and Enter on each thing
// does what a touch does: the same route, the same progress and settings, the same scene afterwards;
// and each thing has a name in the scene and words for a screen reader in every language.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "AppTestSupport.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "clocks/CircleClock.h"
#include "clocks/Clock.h"
#include "clocks/DigitalClock.h"
#include "clocks/RandomTime.h"
#include "engine/Director.h"
#include "engine/Focus.h"
#include "engine/FocusOrder.h"
#include "engine/Label.h"
#include "engine/Pressable.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "garden/GrowScene.h"
#include "garden/Statistics.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"
#include "state/Languages.h"
#include "state/Settings.h"

namespace {

using Finder = std::function<mv::Node*(mv::Node* layer)>;

// A node of the scene's layer found by name path, by tag among its children, or as a button showing
// a title.
Finder named(const std::string& path) {
    // Keeps the path, not a node: the table of cases is built before there is a scene, and each
    // open() makes new nodes, so the search runs anew on the layer it is given.
    return [path](mv::Node* layer) { return layer->findByPath(path); };
}

Finder tagged(int tag) {
    return [tag](mv::Node* layer) { return layer->getChildByTag(tag); };
}

// Searches depth first and returns the first button whose title is exactly `title`, or null. A
// button with another title, or with none, is still searched for buttons inside it.
mv::Node* buttonTitled(mv::Node* root, const std::string& title) {
    for (mv::Node* child : root->getChildren()) {
        auto* button = dynamic_cast<mv::Button*>(child);
        if (button && button->getTitleLabel() && button->getTitleLabel()->getString() == title) {
            return button;
        }
        if (mv::Node* found = buttonTitled(child, title)) {
            return found;
        }
    }
    return nullptr;
}

Finder titled(const std::string& title) {
    return [title](mv::Node* layer) { return buttonTitled(layer, title); };
}

// The lesson's four clocks as a child reads them: the upper row left to right, then the lower.
Finder choiceClock(int reading) {
    return [reading](mv::Node* layer) -> mv::Node* {
        std::vector<mv::Node*> clocks;
        for (mv::Node* child : layer->getChildren()) {
            // True for names that begin with "testclock_"; the single "testclock" of the setting
            // lessons has no underscore and is not taken.
            if (child->getName().rfind("testclock_", 0) == 0) {
                clocks.push_back(child);
            }
        }
        // A larger y is higher on the screen, so it comes first. The heights are compared exactly:
        // two clocks count as one row only when their y is equal.
        std::sort(clocks.begin(), clocks.end(), [](mv::Node* a, mv::Node* b) {
            return a->getPositionY() != b->getPositionY() ? a->getPositionY() > b->getPositionY()
                                                          : a->getPositionX() < b->getPositionX();
        });
        // With too few clocks the answer is null, which the tests report as a missing thing
        // instead of reading past the end.
        return reading < static_cast<int>(clocks.size()) ? clocks[static_cast<std::size_t>(reading)]
                                                         : nullptr;
    };
}

// The clock's own children: the analog clock of free play, button `index` of a digital clock.
Finder freePlayAnalog() {
    // For the free play case, where the layer is itself the ClockScene that the cast expects.
    return [](mv::Node* layer) {
        return static_cast<mv::Node*>(dynamic_cast<ClockScene*>(layer)->getCircleClock());
    };
}

Finder digitalButton(int index, bool freePlay) {
    return [index, freePlay](mv::Node* layer) -> mv::Node* {
        auto* lesson = dynamic_cast<ClockScene*>(layer);
        // Free play hands out its digital clock through a getter; a lesson's clock is found as the
        // child named "testclock", and is null if that child is no digital clock. `index` must be
        // within the clock's buttons.
        DigitalClock* clock = freePlay ? lesson->getDigitalClock()
                                       : dynamic_cast<DigitalClock*>(lesson->getChildByName("testclock"));
        return clock ? clock->getButtons()[static_cast<std::size_t>(index)] : nullptr;
    };
}

Finder lessonBack() {
    return [](mv::Node* layer) {
        return static_cast<mv::Node*>(dynamic_cast<ClockScene*>(layer)->getBackButton());
    };
}

void somePlayed(DataHolder& data) {
    for (int level = 0; level < 4; ++level) {
        // Levels 0 to 3 of the first block are completed with 1, 2, 3 and 1, so level 4 is the
        // next to play, and the level menu's case starts on its button.
        data.completed(0, level, 1 + level % 3);
    }
}

// Goes through the blocks and their levels in order. Null means that no level has the type, and
// createScene() takes null for free play, so a type dropped from the levels would open the wrong
// scene for its case.
LevelDescription* firstOfType(DataHolder& data, LevelType type) {
    for (int block = 0; block < data.getBlockCount(); ++block) {
        for (int level = 0; level < data.getLevelCount(block); ++level) {
            if (data.getDescription(block, level)->type == type) {
                return data.getDescription(block, level);
            }
        }
    }
    return nullptr;
}

// Taps the clock that shows the target (or, `right` false, another), as the child does.
void pickClock(mv::HeadlessDriver& driver, bool right) {
    int hour = 0;
    int minute = 0;
    RandomTime::getTimeAt(hour, minute, 0);
    auto* lesson = dynamic_cast<ClockScene*>(driver.director().getRunningScene()->getChildren().front());
    for (mv::Node* child : lesson->getChildren()) {
        auto* clock = dynamic_cast<Clock*>(child);
        if (child->getName().rfind("testclock_", 0) != 0 || !clock) {
            continue;
        }
        int shownHour = 0;
        int shownMinute = 0;
        clock->getTime(shownHour, shownMinute);
        // The comparison with `right` turns the test round: true taps the clock that shows the
        // target, false the first one that shows another time. If no clock fits, nothing is
        // tapped.
        if ((shownHour == hour && shownMinute == minute) == right) {
            driver.tap(child->getPosition());
            return;
        }
    }
}

// One row of the table: how to make a scene and bring it to a state, and what the keys should then
// find there. The finders are run only once the scene stands.
struct SceneCase {
    const char* name;
    // Prepares the store and makes the scene; then brings it to the state the case is about.
    std::function<mv::Scene*(DataHolder&)> make;
    std::function<void(mv::HeadlessDriver&)> play;
    // The things in the order Tab visits them, as a ring: after the last comes the first again.
    std::vector<Finder> order;
    // The index in `order` of the thing that has the focus at first; a row that leaves it out
    // starts on its first thing.
    std::size_t start = 0;
    // GoogleTest finds this by the argument's type and prints the case's name where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const SceneCase& scene, std::ostream* out) { *out << scene.name; }
};

void settle(mv::HeadlessDriver& driver) {
    driver.advance(3.0f);
}

const SceneCase kScenes[] = {
    {"MainMenuOfAFirstLaunch",
     [](DataHolder&) { return MainMenu::createScene(); },
     settle,
     {titled("FREE PLAY"), named("b_0"), titled("STATISTICS")}},
    {"MainMenuWithEveryBlockOpen",
     [](DataHolder& data) {
         // The first launch shows one block's button; opening blocks 1 and 2 adds b_1 and b_2
         // between it and the statistics.
         data.setBlockLocked(1, false);
         data.setBlockLocked(2, false);
         return MainMenu::createScene();
     },
     settle,
     {titled("FREE PLAY"), named("b_0"), named("b_1"), named("b_2"), titled("STATISTICS")}},
    {"LevelMenuWithFourLevelsPlayed",
     [](DataHolder& data) {
         somePlayed(data);
         return LevelMenu::createScene(0);
     },
     settle,
     {named("b_0"), named("b_1"), named("b_2"), named("b_3"), named("b_4"), named("back")},
     4},
    {"PickTheAnalogClock",
     [](DataHolder& data) { return ClockScene::createScene(firstOfType(data, LevelType::TimePickAnalog)); },
     settle,
     {choiceClock(0), choiceClock(1), choiceClock(2), choiceClock(3), lessonBack(), named("speaker")}},
    {"PickTheDigitalClock",
     [](DataHolder& data) { return ClockScene::createScene(firstOfType(data, LevelType::HourPickDigital)); },
     settle,
     {choiceClock(0), choiceClock(1), choiceClock(2), choiceClock(3), lessonBack(), named("speaker")}},
    {"SetTheAnalogClock",
     [](DataHolder& data) { return ClockScene::createScene(firstOfType(data, LevelType::TimeSetAnalog)); },
     settle,
     {named("testclock"), tagged(ClockScene::kOkTag), lessonBack(), named("speaker")}},
    {"SetTheDigitalClock",
     [](DataHolder& data) { return ClockScene::createScene(firstOfType(data, LevelType::TimeSetDigital)); },
     settle,
     {digitalButton(0, false), digitalButton(1, false), digitalButton(2, false), digitalButton(3, false),
      tagged(ClockScene::kOkTag), lessonBack(), named("speaker")}},
    {"SetTheHoursOfTheDigitalClock",
     [](DataHolder& data) { return ClockScene::createScene(firstOfType(data, LevelType::HourSetDigital)); },
     settle,
     {digitalButton(0, false), digitalButton(1, false), tagged(ClockScene::kOkTag), lessonBack(),
      named("speaker")}},
    {"FreePlay",
     [](DataHolder&) { return ClockScene::createScene(nullptr); },
     settle,
     {freePlayAnalog(), digitalButton(0, true), digitalButton(1, true), digitalButton(2, true),
      digitalButton(3, true), lessonBack(), named("speaker")}},
    {"ALessonWon",
     [](DataHolder& data) { return ClockScene::createScene(firstOfType(data, LevelType::HourPickAnalog)); },
     [](mv::HeadlessDriver& driver) {
         settle(driver);
         pickClock(driver, true);
         settle(driver);
     },
     {tagged(ClockScene::kBackTag), tagged(ClockScene::kReplayTag), tagged(ClockScene::kNextTag)},
     2},
    {"ALessonLost",
     [](DataHolder& data) { return ClockScene::createScene(firstOfType(data, LevelType::HourPickAnalog)); },
     [](mv::HeadlessDriver& driver) {
         settle(driver);
         // Three wrong picks lose the lesson. The end then offers back and replay but no next, so
         // the start is replay, index 1, where a won lesson starts on next, index 2.
         for (int i = 0; i < 3; ++i) {
             pickClock(driver, false);
             driver.advance(1.0f);
         }
         settle(driver);
     },
     {tagged(ClockScene::kBackTag), tagged(ClockScene::kReplayTag)},
     1},
    {"TheGardenGrown",
     [](DataHolder& data) {
         data.growTree(20);
         return GrowScene::createScene(false, 0, 4);
     },
     settle,
     {named("next"), named("back")}},
    {"TheClosingScreen",
     [](DataHolder& data) {
         data.growTree(20);
         return GrowScene::createScene(true, 0, 0);
     },
     settle,
     {named("back")}},
    {"TheJournal",
     [](DataHolder&) { return Statistics::createScene(); },
     settle,
     {named("voice"), named("scanning/switch"), named("scanning/step"), named("drop"), named("back")}},
    {"TheJournalAsking",
     [](DataHolder&) { return Statistics::createScene(); },
     [](mv::HeadlessDriver& driver) {
         settle(driver);
         // A fixed point of the screen, not a Finder: whatever opens the question must lie under
         // it, or the case stays in the plain journal and its first two things are missing.
         driver.tap({240.0f, 60.0f});
         settle(driver);
     },
     {tagged(Statistics::kCancelTag), tagged(Statistics::kConfirmTag), named("voice"), named("back")}},
};

class FocusOrderTest : public app_test::SceneTest, public ::testing::WithParamInterface<SceneCase> {
protected:
    // A first launch in an emptied data folder, the same random draws, the scene in its state.
    void open() {
        namespace fs = std::filesystem;
        // A test calls open() more than once, and the progress and settings saved by one run would
        // otherwise be there in the next.
        for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder_)) {
            fs::remove_all(entry.path());
        }
        startDriver();
        // The settings are one instance that outlives a run, so they are read again, after the
        // folder is emptied and before the scene is made.
        Settings::instance().load();
        visits_.clear();
        // Both generators are seeded before the scene draws its times. The touched and the keyed
        // run must show the same clocks, or their outcomes would differ for a reason that has
        // nothing to do with the input.
        mv::Random::seed(20260101);
        mv::Random::seed48(20260101);
        driver().show(GetParam().make(*DataHolder::getInstance()));
        GetParam().play(driver());
    }
    // Looked up at each call, since a new open() or a change of scene leaves an earlier layer
    // behind.
    mv::Node* layer() { return driver().director().getRunningScene()->getChildren().front(); }
    mv::Focus& focus() { return driver().director().getFocus(); }
    std::vector<mv::Node*> expectedOrder() {
        std::vector<mv::Node*> nodes;
        for (const Finder& find : GetParam().order) {
            nodes.push_back(find(layer()));
            // A missing thing stays in the list as null, so the things after it keep their
            // indices. This has to be an EXPECT: an ASSERT returns without a value, which a
            // function with a result does not allow.
            EXPECT_NE(nodes.back(), nullptr) << "thing " << nodes.size() - 1 << " is missing";
        }
        return nodes;
    }
    // What a touch or a key has changed: where the scene went, the progress and settings, and every
    // node of the scene as it stands a second later.
    std::string outcome() {
        // Asking for the outcome moves the game on by a second, so both runs must ask once and at
        // the same point for their texts to match.
        driver().advance(1.0f);
        std::ostringstream out;
        for (const std::string& visit : visits_) {
            out << "visit " << visit << "\n";
        }
        DataHolder& data = *DataHolder::getInstance();
        out << "tree " << data.getTreeAge() << " grown " << data.growedBy() << "\n";
        for (int block = 0; block < data.getBlockCount(); ++block) {
            out << "block " << block << (data.isBlockLocked(block) ? " locked" : " open");
            for (int level = 0; level < data.getLevelCount(block); ++level) {
                // The stars of each level, with L after a locked one: a level with 2 stars and
                // then a locked one with none give " 2 0L".
                out << " " << data.getStars(block, level) << (data.isLocked(block, level) ? "L" : "");
            }
            out << "\n";
        }
        out << "settings " << Settings::format(Settings::instance().data());
        describe(*layer(), out, 0);
        return out.str();
    }
    // Writes a node and then its children, one space deeper at each level, so a node that moved to
    // another parent or place among its siblings changes the text as well.
    static void describe(const mv::Node& node, std::ostream& out, int depth) {
        char place[96];
        // Rounding sets what counts as the same: two decimals for position and rotation, three for
        // scale. A smaller difference does not show in the text.
        std::snprintf(place, sizeof place, " at %.2f,%.2f r%.2f s%.3f o%d", node.getPositionX(),
                      node.getPositionY(), node.getRotation(), node.getScaleX(), node.getOpacity());
        out << std::string(static_cast<std::size_t>(depth), ' ') << typeid(node).name() << " "
            << node.getName() << " #" << node.getTag() << (node.isVisible() ? "" : " hidden") << place;
        if (const auto* label = dynamic_cast<const mv::Label*>(&node)) {
            out << " \"" << label->getString() << "\"";
        }
        if (const auto* button = dynamic_cast<const mv::Button*>(&node)) {
            out << (button->isBright() ? " bright" : " grey") << (button->isEnabled() ? "" : " disabled");
        }
        if (const auto* clock = dynamic_cast<const Clock*>(&node)) {
            int hour = 0;
            int minute = 0;
            clock->getTime(hour, minute);
            out << " time " << hour << ":" << minute;
        }
        out << "\n";
        for (const mv::Node* child : node.getChildren()) {
            describe(*child, out, depth + 1);
        }
    }
    // What a finger could press now: pressable, shown, on the screen (inside its scroll view's window).
    std::vector<mv::Node*> pressableOnScreen() {
        std::vector<mv::Node*> found;
        collectPressable(layer(), found);
        return found;
    }
    // Walks down from `node` and adds what can be pressed. A hidden node ends the walk for all
    // below it, while one that is shown but not pressable is still searched.
    void collectPressable(mv::Node* node, std::vector<mv::Node*>& found) {
        if (!node->isVisible()) {
            return;
        }
        auto* pressable = dynamic_cast<mv::Pressable*>(node);
        if (pressable && pressable->isPressable()) {
            mv::Point centre = pressable->focusShape().centre;
            mv::Size screen = driver().director().getVisibleSize();
            bool onScreen =
                centre.x > 0.0f && centre.y > 0.0f && centre.x < screen.width && centre.y < screen.height;
            // A thing in a scroll view may have its centre within the screen and yet be scrolled
            // out of the window, so each scroll view around it has to admit the touch too.
            for (mv::Node* around = node->getParent(); around; around = around->getParent()) {
                if (auto* scroll = dynamic_cast<mv::ScrollView*>(around)) {
                    onScreen = onScreen && scroll->admitsTouch(centre);
                }
            }
            if (onScreen) {
                found.push_back(node);
            }
            return;  // what it is made of is pressed with it (a held button's own button)
        }
        for (mv::Node* child : node->getChildren()) {
            collectPressable(child, found);
        }
    }
};

TEST_P(FocusOrderTest, TabReachesEveryPressableThingOnceInOrderFromTheStart) {
    open();
    std::vector<mv::Node*> order = expectedOrder();
    const std::size_t start = GetParam().start;
    EXPECT_EQ(focus().current(), order[start]) << "the first thing a child would press";
    driver().typeKey(mv::Key::Tab);
    EXPECT_EQ(focus().current(), order[start]) << "the first key only shows where the focus is";
    // The last step closes the ring: with six things and start 4, Tab goes to 5, 0, 1, 2, 3 and
    // back to 4.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        driver().typeKey(mv::Key::Tab);
        EXPECT_EQ(focus().current(), order[(start + step) % order.size()]) << "Tab number " << step;
    }
    driver().typeKey(mv::Key::Tab, true);
    // The size is added before the 1 is taken off because the indices are unsigned: start 0 of
    // three things gives (0 + 3 - 1) % 3 = 2, the last thing.
    EXPECT_EQ(focus().current(), order[(start + order.size() - 1) % order.size()]) << "Shift+Tab goes back";
    // The steps above check the listed things; this checks the list itself, so that a new button
    // which nobody added to the case's order fails here.
    for (mv::Node* pressable : pressableOnScreen()) {
        EXPECT_NE(std::find(order.begin(), order.end(), pressable), order.end())
            << "a finger could press a " << typeid(*pressable).name() << " \"" << pressable->getName()
            << "\" that the keys cannot reach";
    }
}

TEST_P(FocusOrderTest, EnterOnEachThingDoesWhatATouchDoes) {
    const std::size_t count = GetParam().order.size();
    // Each thing gets two fresh runs, one touched and one keyed, because pressing it may leave the
    // scene or change the progress.
    for (std::size_t thing = 0; thing < count; ++thing) {
        SCOPED_TRACE("thing " + std::to_string(thing));
        open();
        mv::Node* target = GetParam().order[thing](layer());
        ASSERT_NE(target, nullptr);
        driver().tap(dynamic_cast<mv::Pressable*>(target)->focusShape().centre);
        // Taken as text before the next open(), which clears the visits and replaces the scene.
        std::string touched = outcome();

        open();
        driver().typeKey(mv::Key::Tab);
        // The Tab before this loop only shows the focus; these move it. For thing 1 of six with
        // start 4 that is (1 + 6 - 4) % 6 = 3 steps: 5, 0, 1.
        for (std::size_t step = 0; step < (thing + count - GetParam().start) % count; ++step) {
            driver().typeKey(mv::Key::Tab);
        }
        // The thing is found again, as `target` belongs to the first run's scene. If the focus is
        // elsewhere the test ends here, since Enter would press something else.
        ASSERT_EQ(focus().current(), GetParam().order[thing](layer()));
        driver().typeKey(mv::Key::Enter);
        EXPECT_EQ(outcome(), touched);
    }
}

// The page's test hook finds a thing by its name; a screen reader hears its arrival words, whole, in
// the language the game speaks.
TEST_P(FocusOrderTest, EachThingHasANameAndSpokenWordsInEveryLanguage) {
    open();
    mv::FocusOrder* order = layer()->getFocusOrder();
    ASSERT_NE(order, nullptr);
    ASSERT_TRUE(order->words);
    // The nodes are taken once and asked again in each language: the scene is not rebuilt, only
    // the strings change under it.
    const std::vector<mv::Node*> nodes = order->nodes();
    ASSERT_EQ(nodes.size(), GetParam().order.size());
    for (const LanguageRow& row : languageTable()) {
        DataHolder::getInstance()->initStrings(row.code);
        for (mv::Node* node : nodes) {
            const std::string arrival = order->words(node).arrival;
            EXPECT_FALSE(node->getName().empty()) << "a " << typeid(*node).name() << " with no name";
            EXPECT_FALSE(arrival.empty()) << row.code << ": \"" << node->getName() << "\" says nothing";
            // A brace left in the words is a place, such as one for a time, that was not filled
            // in.
            EXPECT_EQ(arrival.find('{'), std::string::npos)
                << row.code << ": \"" << node->getName() << "\" leaves a place unfilled: " << arrival;
        }
    }
    // The strings belong to the one DataHolder and would stay in the table's last language. The
    // loop holds only EXPECTs, so a failure in it still gets here.
    DataHolder::getInstance()->initStrings("en");
}

// Runs the three tests for each row, with the row's name ending the test's name. The names must
// therefore differ from one another and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryScene, FocusOrderTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& scene) { return scene.param.name; });

}  // namespace
