// Every lesson type played with keys alone, to three stars and on to the next level; levels played by
// switch scanning with Space alone; and what a screen reader is told on the way.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "LessonFixture.h"
#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "engine/Announcer.h"
#include "engine/Director.h"
#include "engine/Focus.h"
#include "engine/Key.h"
#include "state/DataHolder.h"
#include "state/SpokenTexts.h"
#include "state/TimeWords.h"
#include "support/DialPoints.h"

namespace lessontest {
namespace {

using dialtest::wrapped;
using mv::Key;

const std::vector<LevelType> kLessonTypes = {
    LevelType::HourPickAnalog,  LevelType::HourPickDigital,  LevelType::HourSetAnalog,
    LevelType::HourSetDigital,  LevelType::MinutePickAnalog, LevelType::MinutePickDigital,
    LevelType::MinuteSetAnalog, LevelType::MinuteSetDigital, LevelType::TimePickAnalog,
    LevelType::TimePickDigital, LevelType::TimeSetAnalog,    LevelType::TimeSetDigital,
};

class KeysTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        startDriver();
    }
    void TearDown() override {
        focus().setScanning(false, 1.5f);
        LessonTest::TearDown();
    }

    mv::Focus& focus() { return driver_->director().getFocus(); }
    void type(Key key, int times = 1, bool shift = false) {
        for (int i = 0; i < times; ++i) {
            driver_->typeKey(key, shift);
        }
        driver_->step();
    }
    // Tabs on until the focus is on `node`; fails after going round the whole order.
    void tabTo(const mv::Node* node) {
        for (int i = 0; i < 12 && focus().current() != node; ++i) {
            type(Key::Tab);
        }
        ASSERT_EQ(focus().current(), node);
    }
    // From minute `from` to `to` by Up or Down, never across the hour: on the analog clock by fives
    // with Shift and then singles, on the digital one (whose keys are its buttons) by singles.
    void turnMinutes(int from, int to, bool byFives) {
        int change = to - from;
        Key way = change > 0 ? Key::Up : Key::Down;
        int fives = byFives ? std::abs(change) / 5 : 0;
        type(way, fives, true);
        type(way, std::abs(change) - 5 * fives);
    }
    // What the clock to set shows made the target, by the arrows alone.
    void setByKeys(Clock* dial) {
        Time now = timeOf(dial);
        Time goal = target();
        const Exercise& exercise = lesson_->getExercise();
        bool hours = exercise.arrows != ClockArrows::MinuteHand;
        bool minutes = exercise.arrows != ClockArrows::HourHand;
        if (hours) {
            // With the hour hand or buttons alone, Up turns the hours.
            type(minutes ? Key::Right : Key::Up, wrapped(goal.hour - now.hour, 24));
        }
        if (minutes) {
            turnMinutes(now.minute, goal.minute, exercise.kind == ExerciseKind::SetAnalog);
        }
    }
    void answerRightByKeys() {
        type(Key::Tab);  // shows the ring
        ExerciseKind kind = lesson_->getExercise().kind;
        if (kind == ExerciseKind::PickAnalog || kind == ExerciseKind::PickDigital) {
            tabTo(choiceClock(true));
            type(Key::Enter);
            return;
        }
        Clock* dial = clock(ClockScene::kClockToSetName);
        ASSERT_NE(dial, nullptr);
        mv::Node* first = kind == ExerciseKind::SetAnalog ? node(ClockScene::kClockToSetName) : nullptr;
        if (first) {
            EXPECT_EQ(focus().current(), first) << "the focus starts on the clock to set";
        } else {
            EXPECT_EQ(focus().current()->getParent(), node(ClockScene::kClockToSetName))
                << "the focus starts on one of the clock's buttons";
        }
        setByKeys(dial);
        ASSERT_EQ(timeOf(dial), target());
        tabTo(lesson_->getOkButton());
        type(Key::Enter);
    }
    // Frames until the focus rests on `node`, at most `seconds` long.
    void waitForFocusOn(const mv::Node* node, float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f); frames > 0 && focus().current() != node;
             --frames) {
            driver_->step();
        }
        ASSERT_EQ(focus().current(), node);
    }
    // Frames until `done`, at most `seconds` long.
    template <typename Done>
    void waitUntil(Done done, float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f); frames > 0 && !done(); --frames) {
            driver_->step();
        }
        ASSERT_TRUE(done());
    }
    void space() {
        driver_->typeKey(Key::Space);
        driver_->step();
    }
};

class EveryTypeByKeysTest : public KeysTest, public ::testing::WithParamInterface<LevelType> {};

TEST_P(EveryTypeByKeysTest, ThreeStarsWithKeysAloneAndOnToTheNextLevel) {
    LevelDescription* level = levelOfType(GetParam());
    ASSERT_NE(level, nullptr);
    start(level);
    driver_->advance(kSettled);
    answerRightByKeys();
    EXPECT_TRUE(lesson_->isAnsweredRight());
    EXPECT_EQ(lesson_->getTries(), 1);
    EXPECT_EQ(store().getStars(level->block, level->level), 3);
    EXPECT_EQ(mv::Announcer::instance().last().rfind("Right! Three stars", 0), 0u)
        << mv::Announcer::instance().last();

    driver_->advance(kSettled);
    EXPECT_EQ(focus().current(), lesson_->getChildByTag(ClockScene::kNextTag)) << "the way on comes first";
    type(Key::Enter);
    ASSERT_EQ(visits_.size(), 1u);
    EXPECT_TRUE(visits_[0].to == Visit::To::Lesson || visits_[0].to == Visit::To::Garden);
}

INSTANTIATE_TEST_SUITE_P(EveryType, EveryTypeByKeysTest, ::testing::ValuesIn(kLessonTypes),
                         ::testing::PrintToStringParamName());

TEST_F(KeysTest, AWrongChoiceByKeysCostsAStarAndTheFocusGoesBackToTheFirstClock) {
    start(levelOfType(LevelType::HourPickAnalog));
    driver_->advance(kSettled);
    type(Key::Tab);
    mv::Node* wrong = choiceClock(false);
    tabTo(wrong);
    type(Key::Enter);
    EXPECT_EQ(mv::Announcer::instance().last(), "Not this time. Try again");
    driver_->advance(1.0f);
    EXPECT_EQ(choiceClocks().size(), 3u);
    EXPECT_NE(focus().current(), nullptr);
    EXPECT_NE(focus().current(), wrong);
    tabTo(choiceClock(true));
    type(Key::Enter);
    EXPECT_EQ(store().getStars(lesson_->getDescription()->block, lesson_->getDescription()->level), 2);
    EXPECT_EQ(mv::Announcer::instance().last().rfind("Right! Two stars", 0), 0u);
}

TEST_F(KeysTest, TheLiveRegionHearsTheTaskEachClockAndTheChangedTime) {
    DataHolder::getInstance()->initStrings("en");
    start(levelOfType(LevelType::TimeSetAnalog));
    driver_->step();
    Time goal = target();
    Time now = timeOf(clock(ClockScene::kClockToSetName));
    // The child sets the hours too: which half of the day is said.
    auto words = [](Time time) {
        return spokenTimeWords({time.hour % 24, time.minute, TimeStyle::Clock, true}, "en").text;
    };
    EXPECT_EQ(mv::Announcer::instance().last(),
              "Set the clock to " + words(goal) + ". Your clock shows " + words(now));
    driver_->advance(kSettled);
    type(Key::Tab);
    type(Key::Up);
    Time after{now.hour + (now.minute == 59 ? 1 : 0), (now.minute + 1) % 60};
    EXPECT_EQ(timeOf(clock(ClockScene::kClockToSetName)), after);
    EXPECT_EQ(mv::Announcer::instance().last(), words(after));
}

// A set-by-buttons lesson opens with the task, then what the clock shows, then the button the focus
// starts on; each button is named by what a press does, so that nothing sounds as if it had happened.
TEST_F(KeysTest, TheDigitalClocksButtonsAreHeardAfterTheTaskAndTheClockNamedByWhatAPressDoes) {
    struct Language {
        const char* code;
        const char* task;
        const char* clock;
        std::array<const char*, 4> buttons;
    };
    const Language languages[] = {
        {"en",
         "Set the clock to ",
         "Your clock shows ",
         {"Add an hour", "Take away an hour", "Add a minute", "Take away a minute"}},
        {"ru",
         "Покажи на часах ",
         "Твои часы показывают ",
         {"Прибавить час", "Убавить час", "Прибавить минуту", "Убавить минуту"}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        DataHolder::getInstance()->initStrings(language.code);
        start(levelOfType(LevelType::TimeSetDigital));
        driver_->step();
        // The child sets the hours: the half of the day is said.
        auto words = [&language](Time time) {
            return spokenTimeWords({time.hour % 24, time.minute, TimeStyle::Digital, true}, language.code,
                                   WordCase::Accusative)
                .text;
        };
        const std::string shows = language.clock + words(timeOf(clock(ClockScene::kClockToSetName)));
        EXPECT_EQ(mv::Announcer::instance().last(),
                  language.task + words(target()) + ". " + shows + ". " + language.buttons[0]);
        driver_->advance(kSettled);
        auto* digital = dynamic_cast<DigitalClock*>(node(ClockScene::kClockToSetName));
        ASSERT_NE(digital, nullptr);
        type(Key::Tab);  // shows the ring
        for (std::size_t button = 1; button < language.buttons.size(); ++button) {
            tabTo(digital->getButtons()[button]);
            EXPECT_EQ(mv::Announcer::instance().last(), shows + ". " + language.buttons[button]);
        }
    }
    DataHolder::getInstance()->initStrings("en");
}

TEST_F(KeysTest, ScanningPlaysAPickingLevelWithOneKey) {
    focus().setScanning(true, 1.0f);
    LevelDescription* level = levelOfType(LevelType::TimePickDigital);
    start(level);
    waitForFocusOn(choiceClock(true), 6.0f);
    space();
    EXPECT_TRUE(lesson_->isAnsweredRight());
    waitUntil([this] { return focus().current() == lesson_->getChildByTag(ClockScene::kNextTag); }, 4.0f);
    space();
    EXPECT_EQ(store().getStars(level->block, level->level), 3);
    ASSERT_EQ(visits_.size(), 1u);
    EXPECT_EQ(visits_[0].to, Visit::To::Lesson);
}

TEST_F(KeysTest, ScanningSetsAnAnalogClockMinutesByFiveThenHoursWithOneKey) {
    focus().setScanning(true, 1.0f);
    LevelDescription* level = levelOfType(LevelType::TimeSetAnalog);
    start(level);
    driver_->advance(kSettled);
    auto* dial = dynamic_cast<CircleClock*>(node(ClockScene::kClockToSetName));
    ASSERT_NE(dial, nullptr);
    waitForFocusOn(dial, 4.0f);
    space();
    EXPECT_EQ(focus().scanPhase(), 0);
    waitUntil([this, dial] { return timeOf(dial).minute == target().minute; }, 13.0f);
    space();
    EXPECT_EQ(focus().scanPhase(), 1) << "the hour hand next";
    waitUntil([this, dial] { return timeOf(dial) == target(); }, 25.0f);
    space();
    EXPECT_EQ(focus().scanPhase(), -1);
    waitForFocusOn(lesson_->getOkButton(), 2.0f);
    space();
    EXPECT_TRUE(lesson_->isAnsweredRight());
    EXPECT_EQ(store().getStars(level->block, level->level), 3);
}

TEST_F(KeysTest, ScanningSetsADigitalClockByPressingItsButtonWithOneKey) {
    focus().setScanning(true, 1.5f);
    LevelDescription* level = levelOfType(LevelType::HourSetDigital);
    start(level);
    driver_->advance(kSettled);
    auto* dial = dynamic_cast<DigitalClock*>(node(ClockScene::kClockToSetName));
    ASSERT_NE(dial, nullptr);
    mv::Button* hourPlus = dial->getButtons()[0];
    waitForFocusOn(hourPlus, 12.0f);
    // Each press gives the scan a whole step again, so the presses come while the focus waits there.
    int presses = wrapped(target().hour - timeOf(dial).hour, 24);
    for (int i = 0; i < presses; ++i) {
        space();
        driver_->advance(0.5f);
        ASSERT_EQ(focus().current(), hourPlus);
    }
    EXPECT_EQ(timeOf(dial), target());
    waitForFocusOn(lesson_->getOkButton(), 4.0f);
    space();
    EXPECT_TRUE(lesson_->isAnsweredRight());
}

}  // namespace
}  // namespace lessontest
