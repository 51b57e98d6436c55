// A lesson on the shared headless scene fixture, with recording scene routes, and the child's moves as
// real touches: taps on choice clocks and buttons, hand drags on the analog clock, presses of the
// digital clock's buttons.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "lesson/ClockScene.h"
#include "lesson/LessonMoves.h"
#include "state/LevelDescription.h"
#include "support/HeadlessSceneTest.h"

class Clock;
class DataHolder;

// The type's name in test names and failure lines ("HourPickAnalog"), beside gtest's byte dump otherwise.
void PrintTo(LevelType type, std::ostream* out);

namespace lessontest {

struct Time {
    int hour = 0;
    int minute = 0;
    bool operator==(const Time&) const = default;
};
// "7:05".
void PrintTo(const Time& time, std::ostream* out);

// A scene change the lesson asked for.
struct Visit {
    enum class To { MainMenu, LevelMenu, Lesson, Garden, Journal, End };
    To to = To::MainMenu;
    int block = 0;
    int level = 0;
    bool final = false;
    LevelDescription* description = nullptr;
};

// Each test calls startDriver() once before start().
class LessonTest : public test_support::HeadlessSceneTest {
protected:
    // A dozen frames, so that the last ease has surely ended on one.
    static constexpr float kFramesToSpare = 0.2f;
    // Every fly-in has settled, the OK button stands in its row and the star outlines have faded in:
    // where the child picks, the fourth choice clock settles last; where they set the time, the clock
    // to set.
    static constexpr float kSettled =
        std::max({LessonMoves::kReferenceWait + LessonMoves::kReferenceRunUp + LessonMoves::kSettle,
                  LessonMoves::choiceWait(4) + LessonMoves::kChoiceRunUp + LessonMoves::kSettle,
                  LessonMoves::kClockToSetWait + LessonMoves::kClockToSetRunUp + LessonMoves::kSettle,
                  LessonMoves::kClockToSetWait + LessonMoves::kOkButtonLag + LessonMoves::kSlide,
                  LessonMoves::kOutlineWait + LessonMoves::kOutlineFade}) +
        kFramesToSpare;
    // From a level's last wrong answer until its ending row has arrived: the right answer is shown first
    // (the picked clock's grow and the right clock's showing, or the set clock's marks and its turn or
    // count to the right time), then the back button, the row's last, slides in.
    static constexpr float kLostEnded =
        std::max({LessonMoves::kTapGrow + LessonMoves::kRightChoiceShowing,
                  LessonMoves::kMarkAnswer + LessonMoves::kTurnToRight,
                  LessonMoves::kMarkAnswer + LessonMoves::kCountToRight}) +
        LessonMoves::kBackWait + LessonMoves::kSlide + kFramesToSpare;

    LessonTest() : HeadlessSceneTest("mirvaldex-lesson-") {}

    void SetUp() override;
    void TearDown() override;

    // Shows a new lesson for the record (null: free play).
    ClockScene* start(LevelDescription* description);
    // The first level of that type in the shipped data.
    LevelDescription* levelOfType(LevelType type);
    DataHolder& store();

    [[nodiscard]] mv::Node* node(const std::string& name) const;
    [[nodiscard]] Clock* clock(const std::string& name) const;
    [[nodiscard]] static Time timeOf(const Clock* clock);
    [[nodiscard]] Time target() const;
    // Children of the lesson drawn at that order.
    [[nodiscard]] std::vector<mv::Node*> childrenAt(int z) const;
    [[nodiscard]] std::vector<mv::Node*> choiceClocks() const;
    [[nodiscard]] mv::Node* choiceClock(bool showsTarget) const;
    [[nodiscard]] int starOutlines() const;
    // The lesson's child picks a clock, rather than setting one.
    [[nodiscard]] bool picks() const;

    // The child's moves. A tap here is followed by a frame, and takes the place of the fixture's tap
    // on a node.
    void tap(mv::Point point);
    void tapChoice(bool right);
    // Taps the button with that tag among the lesson's children; fails when it is not there.
    void tapButton(int tag);
    void tapOk() { tapButton(ClockScene::kOkTag); }
    // A finger on the analog clock the lesson drives (the clock to set, or free play's), `radius` from its
    // centre (face units), turned by `sweep`.
    void dragHand(float fromDegrees, float sweep, float radius, bool lift = true);
    void dragMinuteHandBy(int minutes, bool lift = true);
    void dragHourHandBy(int hours);
    // Presses of the digital clock to set: plus (or minus) on the hour or minute side.
    void pressDigital(bool hours, bool plus, int times = 1);
    // Sets the clock to set to `time` the way the child would: with the minute hand, or the buttons.
    void setClockTo(Time time);
    // A wrong answer, and the wait until the child can answer again.
    void answerWrong();
    // The same without the wait.
    void answerWrongNow();
    void answerRight();

    ClockScene* lesson_ = nullptr;
    std::vector<Visit> visits_;
};

}  // namespace lessontest
