// The clocks and the background kept in step while the child changes a clock: free play's pair, the
// minute lessons that keep their hour, and the hour lessons where 15:00 and 3:00 look alike.
#include <gtest/gtest.h>

#include "LessonFixture.h"
#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "garden/DynamicBackground.h"
#include "scenery/Egg.h"
#include "state/DataHolder.h"
#include "tree/DynamicTree.h"

namespace lessontest {
namespace {

class MovingClocksTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        startDriver();
    }

    [[nodiscard]] Time backgroundTime() const {
        return {lesson_->getBackground()->getHour(), lesson_->getBackground()->getMinute()};
    }

    // A level of `type` whose times are drawn from the hours `from`..`to`.
    LevelDescription* levelWithHours(LevelType type, int from, int to) {
        LevelDescription* description = levelOfType(type);
        description->hourFrom = from;
        description->hourTo = to;
        return description;
    }

    // An hour lesson drawn until its target is 15:00 (its hours are 15 and 16), settled, with the clock
    // to set at 9:00.
    LevelDescription* startAtFifteenFromNine() {
        LevelDescription* description = levelWithHours(LevelType::HourSetAnalog, 15, 16);
        start(description);
        for (int attempt = 0; attempt < 20 && target() != Time{15, 0}; ++attempt) {
            start(description);
        }
        driver_->advance(kSettled);
        lesson_->getCircleClock()->setTime(9, 0);
        return description;
    }
};

TEST_F(MovingClocksTest, TheBackgroundStandsOnTheHorizonPoint) {
    start(nullptr);
    EXPECT_EQ(lesson_->getBackground()->getHorizonPoint(), (mv::Point{240.0f, 180.0f}));
    EXPECT_EQ(backgroundTime(), (Time{12, 0}));
}

TEST_F(MovingClocksTest, InFreePlayTheDigitalClockFollowsTheDraggedHand) {
    store().setLocked(0, 0, true);
    start(nullptr);
    driver_->advance(kSettled);
    dragMinuteHandBy(-75, false);
    // The finger is still down: the analog clock waits, the others follow the hand.
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{12, 0}));
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{10, 45}));
    EXPECT_EQ(backgroundTime(), (Time{10, 45}));
    driver_->touchUp({0.0f, 0.0f});
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{10, 45}));
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{10, 45}));
    // Playing freely opens the first level.
    EXPECT_FALSE(store().isLocked(0, 0));
    EXPECT_FALSE(store().isDirty());
}

TEST_F(MovingClocksTest, InFreePlayTheAnalogClockFollowsTheButtons) {
    start(nullptr);
    driver_->advance(kSettled);
    mv::Point clock = lesson_->getDigitalClock()->getPosition();
    tap(clock + mv::Point(-DigitalClock::kButtonX, -DigitalClock::kButtonY));
    tap(clock + mv::Point(DigitalClock::kButtonX, DigitalClock::kButtonY));
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{11, 1}));
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{11, 1}));
    EXPECT_EQ(backgroundTime(), (Time{11, 1}));
}

TEST_F(MovingClocksTest, HeldButtonsRepeatOnTheLessonsClock) {
    start(nullptr);
    driver_->advance(kSettled);
    mv::Point minutePlus =
        lesson_->getDigitalClock()->getPosition() + mv::Point(DigitalClock::kButtonX, DigitalClock::kButtonY);
    driver_->touchDown(minutePlus);
    driver_->advance(1.0f);
    driver_->touchUp(minutePlus);
    // The press, then 0.8 s later the first repeat, then one every 0.15 s.
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{12, 3}));
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{12, 3}));
}

TEST_F(MovingClocksTest, AMinuteLessonKeepsItsHourAcrossTwelve) {
    start(levelWithHours(LevelType::MinuteSetAnalog, 7, 7));
    driver_->advance(kSettled);
    ASSERT_EQ(lesson_->getTargetHour(), 7);
    lesson_->getCircleClock()->setTime(7, 50);
    dragMinuteHandBy(20, false);
    EXPECT_EQ(backgroundTime(), (Time{7, 10}));
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{7, 50}));
    driver_->touchUp({0.0f, 0.0f});
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{7, 10}));
    EXPECT_EQ(backgroundTime(), (Time{7, 10}));
}

TEST_F(MovingClocksTest, MinuteButtonsWrapWithoutTouchingTheHour) {
    start(levelWithHours(LevelType::MinuteSetDigital, 9, 9));
    driver_->advance(kSettled);
    ASSERT_EQ(lesson_->getTargetHour(), 9);
    Time goal = target();
    lesson_->getDigitalClock()->setTime(9, 59);
    pressDigital(false, true);
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{9, 0}));
    pressDigital(false, false);
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{9, 59}));
    // The background keeps the target in the digital exercise.
    EXPECT_EQ(backgroundTime(), goal);
}

TEST_F(MovingClocksTest, FifteenOClockIsNotThreeOClock) {
    LevelDescription* description = startAtFifteenFromNine();
    ASSERT_EQ(target(), (Time{15, 0}));

    dragHourHandBy(-6);
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{3, 0}));
    EXPECT_EQ(backgroundTime(), (Time{3, 0}));
    tapOk();
    EXPECT_FALSE(lesson_->isAnsweredRight());
    EXPECT_EQ(lesson_->getTries(), 1);

    // The clock comes back with the time the child set, to be mended from there.
    driver_->advance(kSettled);
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{3, 0}));
    dragHourHandBy(12);
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{15, 0}));
    EXPECT_EQ(backgroundTime(), (Time{15, 0}));
    tapOk();
    EXPECT_TRUE(lesson_->isAnsweredRight());
    EXPECT_EQ(store().getStars(description->block, description->level), 2);
}

TEST_F(MovingClocksTest, OkPressedWhileAFingerHoldsAHandJudgesWhereTheHandPoints) {
    startAtFifteenFromNine();
    ASSERT_EQ(target(), (Time{15, 0}));
    float hourHand = lesson_->getCircleClock()->getChildByName("HOUR ARROW")->getRotation();
    dragHand(hourHand, 180.0f, 90.0f, false);  // the hand held on the 3 by the first finger
    driver_->tap(lesson_->getChildByTag(ClockScene::kOkTag)->getPosition(), 1);
    driver_->step();
    EXPECT_TRUE(lesson_->isAnsweredRight());
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{15, 0}));
    driver_->touchUp({0.0f, 0.0f});
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{15, 0})) << "the lift moved nothing";
}

TEST_F(MovingClocksTest, TheHourHandForwardPastTwelveGivesTheAfternoon) {
    startAtFifteenFromNine();
    ASSERT_EQ(target(), (Time{15, 0}));
    dragHourHandBy(6);
    tapOk();
    EXPECT_TRUE(lesson_->isAnsweredRight());
    EXPECT_EQ(lesson_->getTries(), 1);
}

// Two hours on from x:40 the hour hand stands 20 degrees past the mark of the hour after that: the
// hour is read from where the hand stands for the minutes, not from the marks.
TEST_F(MovingClocksTest, InFreePlayTheHourHandGivesTheHourTheFaceShows) {
    start(nullptr);
    driver_->advance(kSettled);
    dragMinuteHandBy(40);
    ASSERT_EQ(timeOf(lesson_->getCircleClock()), (Time{12, 40}));
    float hourHand = lesson_->getCircleClock()->getChildByName("HOUR ARROW")->getRotation();
    dragHand(hourHand, 60.0f, 90.0f, false);
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{14, 40})) << "while the finger is down";
    EXPECT_EQ(backgroundTime(), (Time{14, 40}));
    driver_->touchUp({0.0f, 0.0f});
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), (Time{14, 40}));
    EXPECT_EQ(timeOf(lesson_->getDigitalClock()), (Time{14, 40}));
}

TEST_F(MovingClocksTest, ABothHandsLessonAcceptsTheHourTheFaceShows) {
    LevelDescription* description = levelOfType(LevelType::TimeSetAnalog);
    description->minuteFrom = 35;
    description->minuteTo = 55;
    start(description);
    driver_->advance(kSettled);
    ASSERT_EQ(lesson_->getExercise().arrows, ClockArrows::BothHands);
    const Time goal = target();
    ASSERT_GE(goal.minute, 30) << "past the half hour, where the marks and the hand disagree";
    lesson_->getCircleClock()->setTime((goal.hour + 22) % 24, goal.minute);
    dragHourHandBy(2);
    EXPECT_EQ(timeOf(lesson_->getCircleClock()), goal);
    tapOk();
    EXPECT_TRUE(lesson_->isAnsweredRight());
}

TEST_F(MovingClocksTest, TheCrackingEggStepsEveryTenthOfASecond) {
    // A tree old enough to have hatched: the shell's mosaic pieces fade on the egg clock.
    store().setTreeAge(900);
    start(nullptr);
    Egg* piece = lesson_->getBackground()->getTree()->getShellPieces()[0];
    ASSERT_NE(piece, nullptr) << "no shell pieces at age 900";
    int before = piece->getMosaicAge();
    driver_->step(30);
    // 30 frames of 1/60 s pass 0.1 s four times; the mosaic counts down and starts over.
    EXPECT_EQ((before - piece->getMosaicAge() + 20) % 20, 4);
}

}  // namespace
}  // namespace lessontest
