// What a wrong answer teaches, played through real touches: a lost level shows its right answer before
// its ending (the right choice in the middle, grown and pulsing; the clock to set turned or counted to
// the right time), a wrong set time marks its right and its wrong part before the shake, swapped hands
// and an hour hand left on the whole hour are told apart, and back during the showing leaves without
// an ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LessonFixture.h"
#include "clocks/CircleClock.h"
#include "clocks/ClockAngles.h"
#include "clocks/DigitalClock.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Focus.h"
#include "engine/Key.h"
#include "garden/DynamicBackground.h"
#include "lesson/AnswerMarks.h"
#include "lesson/AnswerMistake.h"
#include "lesson/AnswerShowing.h"
#include "lesson/LessonMoves.h"
#include "state/DataHolder.h"
#include "state/SpokenTexts.h"
#include "state/Voice.h"
#include "support/DialPoints.h"

namespace lessontest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The ending may come this much later than it did before a lost level showed its right answer.
constexpr float kMostLaterEnding = 2.5f;

// How far a hand turned from one frame to the next, the short way.
float turned(float from, float to) {
    return ClockAngles::wrapAngle(to - from);
}

TEST(AnswerMistakeTest, TellsTheWrongPartAndSwappedHandsWithinAFingersReach) {
    struct Case {
        const char* what;
        LevelType type;
        AnswerMistake::Time set, target;
        bool hourRight, minuteRight, swapped;
    };
    const Case cases[] = {
        {"the hour hand left on the whole hour",
         LevelType::TimeSetAnalog,
         {2, 45},
         {3, 45},
         false,
         true,
         false},
        {"the afternoon for the morning", LevelType::TimeSetAnalog, {15, 45}, {3, 45}, false, true, false},
        {"the long hand on the hour's mark", LevelType::TimeSetAnalog, {9, 15}, {3, 45}, false, false, true},
        {"the long hand where the short one stands",
         LevelType::TimeSetAnalog,
         {9, 19},
         {3, 45},
         false,
         false,
         true},
        {"the short hand too far from the minutes",
         LevelType::TimeSetAnalog,
         {10, 15},
         {3, 45},
         false,
         false,
         false},
        {"the long hand short of the hour's mark",
         LevelType::TimeSetAnalog,
         {9, 12},
         {3, 45},
         false,
         false,
         false},
        {"hands too close to tell apart", LevelType::TimeSetAnalog, {12, 2}, {12, 5}, true, false, false},
        {"swapped on a digital clock is no swap",
         LevelType::TimeSetDigital,
         {9, 15},
         {3, 45},
         false,
         false,
         false},
        {"a minute lesson judges the minutes only",
         LevelType::MinuteSetAnalog,
         {4, 10},
         {3, 45},
         true,
         false,
         false},
        {"an hour lesson judges the hour only",
         LevelType::HourSetAnalog,
         {4, 10},
         {3, 45},
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        AnswerMistake mistake = AnswerMistake::of(c.set, c.target, Exercise::of(c.type));
        EXPECT_EQ(mistake.hourRight, c.hourRight) << c.what;
        EXPECT_EQ(mistake.minuteRight, c.minuteRight) << c.what;
        EXPECT_EQ(mistake.swapped, c.swapped) << c.what;
    }
}

TEST(AnswerShowingTest, TheHandsGoTheShortWayRoundTheFace) {
    struct Case {
        AnswerMistake::Time from, to;
        bool minuteHandOnly;
        int minutes;
    };
    const Case cases[] = {
        {{2, 45}, {3, 45}, false, 60}, {{3, 45}, {2, 45}, false, -60}, {{11, 50}, {0, 10}, false, 20},
        {{9, 0}, {15, 0}, false, 360}, {{15, 0}, {3, 0}, false, 0},    {{9, 15}, {3, 45}, false, -330},
        {{9, 50}, {9, 5}, true, 15},   {{9, 5}, {9, 50}, true, -15},   {{7, 0}, {7, 30}, true, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerShowing::faceMinutesBetween(c.from, c.to, c.minuteHandOnly), c.minutes)
            << c.from.hour << ":" << c.from.minute << " to " << c.to.hour << ":" << c.to.minute;
    }
}

class MistakesTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        startDriver();
    }

    // A level of `type` whose times are drawn from the given hours and minutes, started and settled.
    void startWithTimes(LevelType type, int hourFrom, int hourTo, int minuteFrom, int minuteTo) {
        LevelDescription* description = levelOfType(type);
        description->hourFrom = hourFrom;
        description->hourTo = hourTo;
        description->minuteFrom = minuteFrom;
        description->minuteTo = minuteTo;
        description->minuteStep = 0;
        start(description);
        driver_->advance(kSettled);
    }

    // Up to the moment of the third wrong answer.
    void loseWithTheLastAnswer() {
        answerWrong();
        answerWrong();
        answerWrongNow();
        ASSERT_EQ(lesson_->getTries(), 3);
    }

    [[nodiscard]] Time backgroundTime() const {
        return {lesson_->getBackground()->getHour(), lesson_->getBackground()->getMinute()};
    }

    [[nodiscard]] float handRotation(const char* hand) const {
        return lesson_->getCircleClock()->getChildByName(hand)->getRotation();
    }

    [[nodiscard]] bool hasEnding() const {
        return lesson_->getChildByTag(ClockScene::kReplayTag) ||
               lesson_->getChildByTag(ClockScene::kBackTag) || lesson_->getChildByTag(ClockScene::kNextTag);
    }
};

TEST_F(MistakesTest, ALostLevelShowsTheRightClockBeforeItsEnding) {
    const LevelType types[] = {
        LevelType::HourPickAnalog, LevelType::TimePickAnalog,   LevelType::TimePickDigital,
        LevelType::HourSetAnalog,  LevelType::MinuteSetAnalog,  LevelType::TimeSetAnalog,
        LevelType::HourSetDigital, LevelType::MinuteSetDigital, LevelType::TimeSetDigital,
    };
    for (LevelType type : types) {
        SCOPED_TRACE(testing::PrintToString(type));
        start(levelOfType(type));
        driver_->advance(kSettled);
        const bool choosing = picks();
        mv::Node* right = choosing ? choiceClock(true) : node(ClockScene::kClockToSetName);
        ASSERT_NE(right, nullptr);
        const float scale = right->getScale();
        const mv::Point middle{240.0f, lesson_->getClockToSetY()};
        loseWithTheLastAnswer();

        float endingAt = -1.0f;
        float largest = scale;
        for (float at = kFrame; at < kLostEnded; at += kFrame) {
            driver_->step();
            if (hasEnding()) {
                endingAt = endingAt < 0.0f ? at : endingAt;
                continue;
            }
            largest = std::max(largest, right->getScale());
            // Once it has come to the middle, the right choice stays there; the clock to set never moves.
            if (!choosing || at > LessonMoves::kTapGrow + LessonMoves::kRightChoiceArrive + kFrame) {
                EXPECT_NEAR(glm::distance(right->getPosition(), middle), 0.0f, 0.5f) << at << " s";
            }
        }
        // Before, the ending row came at once: now after the right answer, and at most 2.5 s later.
        float showing = choosing ? LessonMoves::kTapGrow + LessonMoves::kRightChoiceShowing
                                 : LessonMoves::kMarkAnswer + (dynamic_cast<CircleClock*>(right)
                                                                   ? LessonMoves::kTurnToRight
                                                                   : LessonMoves::kCountToRight);
        EXPECT_NEAR(endingAt, showing, 2.0f * kFrame);
        EXPECT_LE(endingAt, kMostLaterEnding);
        if (choosing) {
            EXPECT_GE(largest, 1.5f * scale) << "the right choice grew";
        }
        EXPECT_NEAR(right->getScale(), scale, 1e-3f) << "and is back to its size for the ending";
        EXPECT_NEAR(glm::distance(right->getPosition(), middle), 0.0f, 0.5f);
        EXPECT_EQ(timeOf(dynamic_cast<Clock*>(right)), target());
        EXPECT_EQ(backgroundTime(), target());
        EXPECT_EQ(store().getStars(lesson_->getDescription()->block, lesson_->getDescription()->level), 0);
    }
}

// 2:45 and 3:45: the clock to set starts at the one that is not the target, and the child leaves it
// there. The hands turn the short way to the target, an hour on or back: the minute hand once round,
// the hour hand following at a twelfth of its pace all the way, slowly at first.
TEST_F(MistakesTest, TheHandsTurnToTheRightTimeAsARealClocksDo) {
    startWithTimes(LevelType::TimeSetAnalog, 2, 3, 45, 45);
    const Time goal = target();
    loseWithTheLastAnswer();
    driver_->advance(LessonMoves::kMarkAnswer - 3.0f * kFrame);
    float minuteWas = handRotation("MINUTE ARROW");
    float hourWas = handRotation("HOUR ARROW");
    float minuteTurned = 0.0f;
    float hourTurned = 0.0f;
    std::vector<float> steps;
    for (float at = 0.0f; at < LessonMoves::kTurnToRight + 0.2f; at += kFrame) {
        driver_->step();
        float minute = handRotation("MINUTE ARROW");
        float hour = handRotation("HOUR ARROW");
        steps.push_back(turned(minuteWas, minute));
        minuteTurned += steps.back();
        hourTurned += turned(hourWas, hour);
        EXPECT_NEAR(hourTurned, minuteTurned / 12.0f, 0.05f) << at << " s into the turn";
        minuteWas = minute;
        hourWas = hour;
    }
    EXPECT_NEAR(std::fabs(minuteTurned), 360.0f, 0.01f);
    ASSERT_GT(steps.size(), 40u);
    EXPECT_LT(std::fabs(steps[1]), std::fabs(steps[steps.size() / 2 - 5]) / 4.0f) << "eased";
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), goal);
}

// Each of the digital clock's parts counts the short way, a step at a time, to its part of the target.
TEST_F(MistakesTest, TheDigitalClockCountsToTheRightTime) {
    startWithTimes(LevelType::TimeSetDigital, 5, 9, 10, 40);
    const Time goal = target();
    loseWithTheLastAnswer();
    driver_->advance(LessonMoves::kMarkAnswer - 3.0f * kFrame);
    Time was = timeOf(lesson_->getDigitalClock());
    ASSERT_NE(was, goal);
    // A step at a time: at least as many changes as the part with the longer way has steps.
    const int steps = std::max(std::abs(dialtest::wrapped(goal.hour - was.hour + 12, 24) - 12),
                               std::abs(dialtest::wrapped(goal.minute - was.minute + 30, 60) - 30));
    std::vector<Time> seen{was};
    for (float at = 0.0f; at < LessonMoves::kCountToRight + 0.2f; at += kFrame) {
        driver_->step();
        Time now = timeOf(lesson_->getDigitalClock());
        EXPECT_LE(std::abs(ClockAngles::wrapAngle(30.0f * static_cast<float>(now.hour - was.hour))), 30.0f);
        EXPECT_LE(std::abs(ClockAngles::wrapAngle(6.0f * static_cast<float>(now.minute - was.minute))), 6.0f);
        if (now != seen.back()) {
            seen.push_back(now);
        }
        was = now;
    }
    EXPECT_GE(static_cast<int>(seen.size()), steps + 1);
    EXPECT_EQ(seen.back(), goal);
}

// Which part of a wrong set time each mark points at. Times from 3:45 and 4:45, so that the minutes are
// far past the hour.
TEST_F(MistakesTest, AWrongSetTimeMarksItsRightAndItsWrongPartBeforeTheShake) {
    enum class Answer { StuckHourHand, SwappedHands, MinutesWrong, Unchanged, HoursRightOnly };
    struct Case {
        const char* what;
        LevelType type;
        int minuteFrom, minuteTo;
        Answer answer;
        // The marks on the hours and on the minutes; null for a part without one.
        const char* hoursMark;
        const char* minutesMark;
        bool wiggles;
        bool saysShortHand;
    };
    const char* right = AnswerMarks::kRightMarkName;
    const char* wrong = AnswerMarks::kWrongMarkName;
    const Case cases[] = {
        {"the hour hand left on the whole hour", LevelType::TimeSetAnalog, 45, 45, Answer::StuckHourHand,
         wrong, right, false, false},
        {"the hands swapped", LevelType::TimeSetAnalog, 45, 45, Answer::SwappedHands, wrong, wrong, true,
         true},
        {"the minutes wrong", LevelType::TimeSetAnalog, 45, 45, Answer::MinutesWrong, right, wrong, false,
         false},
        {"an hour lesson's hour hand", LevelType::HourSetAnalog, 0, 0, Answer::Unchanged, wrong, nullptr,
         false, false},
        {"a minute lesson's minute hand", LevelType::MinuteSetAnalog, 0, 59, Answer::Unchanged, nullptr,
         wrong, false, false},
        {"the digital clock's hours right", LevelType::TimeSetDigital, 10, 40, Answer::HoursRightOnly, right,
         wrong, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithTimes(c.type, 3, 4, c.minuteFrom, c.minuteTo);
        const Time goal = target();
        auto* dial = dynamic_cast<mv::Node*>(clock(ClockScene::kClockToSetName));
        ASSERT_NE(dial, nullptr);
        switch (c.answer) {
            case Answer::StuckHourHand: {
                // Onto the mark of the target's hour, as if the hand stayed there all hour long.
                float from = handRotation("HOUR ARROW");
                dragHand(from, turned(from, 30.0f * static_cast<float>(goal.hour % 12)), 90.0f);
                ASSERT_EQ(timeOf(clock(ClockScene::kClockToSetName)).minute, goal.minute);
                ASSERT_LE(
                    std::fabs(turned(handRotation("HOUR ARROW"), 30.0f * static_cast<float>(goal.hour % 12))),
                    15.0f)
                    << "the hour hand by the whole hour";
                break;
            }
            case Answer::SwappedHands: {
                // The long hand on the hour's mark, the short one where the long one should point.
                int minute = 5 * (goal.hour % 12);
                int hour = static_cast<int>(std::lround((6.0f * goal.minute - 0.5f * minute) / 30.0f)) % 12;
                setClockTo({hour, minute});
                break;
            }
            case Answer::MinutesWrong:
                setClockTo({goal.hour, 15});
                break;
            case Answer::HoursRightOnly:
                setClockTo({goal.hour, goal.minute + 1});
                break;
            case Answer::Unchanged:
                break;
        }
        ASSERT_NE(timeOf(clock(ClockScene::kClockToSetName)), goal);
        mv::Node* hours = dynamic_cast<CircleClock*>(dial) ? dial->getChildByName("HOUR ARROW")
                                                           : dial->getChildByName("h_0");
        mv::Node* minutes = dynamic_cast<CircleClock*>(dial) ? dial->getChildByName("MINUTE ARROW")
                                                             : dial->getChildByName("m_1");
        const mv::Point reference = node(ClockScene::kReferenceName)->getPosition();
        const mv::Point rest = dial->getPosition();
        const float hourRest = hours->getRotation();
        const int phrases = mv::Audio::instance().phraseRequests();
        tapOk();

        for (auto [part, mark] : {std::pair{hours, c.hoursMark}, std::pair{minutes, c.minutesMark}}) {
            for (const char* name : {right, wrong}) {
                EXPECT_EQ(part->getChildByName(name) != nullptr, mark == name)
                    << name << " on " << part->getName();
            }
        }
        if (c.hoursMark == right && !dynamic_cast<CircleClock*>(dial)) {
            EXPECT_GT(hours->getColor().g, hours->getColor().r) << "right digits light up green";
        }
        float wiggled = 0.0f;
        // The tap took the first frame; the marks show until the last.
        const int markFrames = static_cast<int>(std::lround(LessonMoves::kMarkAnswer / kFrame)) - 2;
        for (int frame = 0; frame < markFrames; ++frame) {
            driver_->step();
            wiggled = std::max(wiggled, std::fabs(turned(hourRest, hours->getRotation())));
            EXPECT_EQ(node(ClockScene::kReferenceName)->getPosition(), reference)
                << "shaken before the marks";
            EXPECT_EQ(dial->getPosition(), rest) << "gone before the marks";
        }
        EXPECT_EQ(wiggled > 5.0f, c.wiggles) << wiggled;
        // Then the marks leave, the clock drops away and the reference clock shakes.
        driver_->advance(0.2f);
        for (mv::Node* part : {hours, minutes}) {
            EXPECT_EQ(part->getChildByName(right), nullptr);
            EXPECT_EQ(part->getChildByName(wrong), nullptr);
        }
        EXPECT_FLOAT_EQ(hours->getRotation(), hourRest);
        EXPECT_LT(dial->getPositionY(), 0.0f);
        EXPECT_NE(node(ClockScene::kReferenceName)->getPosition(), reference);
        if (!dynamic_cast<CircleClock*>(dial)) {
            EXPECT_EQ(hours->getColor(), (mv::Color3B{255, 0, 0})) << "the digits' own red again";
        }
        // Once the wrong sound has rung: which hand shows the hours where they were swapped.
        driver_->advance(0.3f);
        EXPECT_EQ(mv::Audio::instance().phraseRequests(), phrases + 1);
        EXPECT_EQ(mv::Audio::instance().lastPhrase() == Voice::instance().clipsFor("Lesson.ShortHand"),
                  c.saysShortHand);
    }
}

// The OK button waits below the screen while a wrong time is marked and taken back: Enter on it, where
// the keys' focus stays, judges nothing more until the clock is back.
TEST_F(MistakesTest, OkByKeysJudgesAWrongTimeOnce) {
    start(levelOfType(LevelType::TimeSetDigital));
    driver_->advance(kSettled);
    mv::Focus& focus = driver_->director().getFocus();
    for (int i = 0; i < 12 && focus.current() != lesson_->getOkButton(); ++i) {
        driver_->typeKey(mv::Key::Tab, false);
        driver_->step();
    }
    ASSERT_EQ(focus.current(), lesson_->getOkButton());
    for (float wait : {0.0f, 0.1f, 0.5f, 1.0f}) {
        driver_->advance(wait);
        driver_->typeKey(mv::Key::Enter, false);
        driver_->step();
        EXPECT_EQ(lesson_->getTries(), 1) << wait << " s on";
    }
}

TEST_F(MistakesTest, BackDuringTheShowingLeavesWithoutAnEnding) {
    for (LevelType type : {LevelType::TimePickDigital, LevelType::TimeSetAnalog, LevelType::TimeSetDigital}) {
        SCOPED_TRACE(testing::PrintToString(type));
        visits_.clear();
        start(levelOfType(type));
        driver_->advance(kSettled);
        loseWithTheLastAnswer();
        driver_->advance(1.0f);
        ASSERT_FALSE(hasEnding()) << "the right answer is still being shown";
        driver_->releaseKey(mv::Key::Back);
        driver_->step();
        ASSERT_EQ(visits_.size(), 1u);
        EXPECT_EQ(visits_[0].to, Visit::To::LevelMenu);
        driver_->advance(kLostEnded);
        EXPECT_FALSE(hasEnding());
        EXPECT_TRUE(childrenAt(ClockScene::kStarZ).empty());
        EXPECT_EQ(store().getStars(lesson_->getDescription()->block, lesson_->getDescription()->level), 0);
    }
}

}  // namespace
}  // namespace lessontest
