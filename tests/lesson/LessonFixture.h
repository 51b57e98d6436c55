// A lesson on the headless driver over a state store of its own (a fresh writable folder seeded from
// the shipped levels), with recording scene routes, and the child's moves as real touches: taps on
// choice clocks and buttons, hand drags on the analog clock, presses of the digital clock's buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/HeadlessDriver.h"
#include "engine/Math.h"
#include "lesson/ClockScene.h"
#include "state/LevelDescription.h"

class Clock;
class DataHolder;

namespace lessontest {

struct Time {
    int hour = 0;
    int minute = 0;
    bool operator==(const Time&) const = default;
};

// A scene change the lesson asked for.
struct Visit {
    enum class To { MainMenu, LevelMenu, Lesson, Garden, Journal, End };
    To to = To::MainMenu;
    int block = 0;
    int level = 0;
    bool final = false;
    LevelDescription* description = nullptr;
};

class LessonTest : public ::testing::Test {
protected:
    // Long enough for every fly-in to settle.
    static constexpr float kSettled = 2.8f;

    void SetUp() override;
    void TearDown() override;

    // Starts the driver at 480 x `height` with the store loaded; called once per test before start().
    void open(int height = 800, mv::RendererKind renderer = mv::RendererKind::Recording);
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

    // The child's moves.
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
    void answerWrong();
    void answerRight();

    std::unique_ptr<mv::HeadlessDriver> driver_;
    ClockScene* lesson_ = nullptr;
    std::vector<Visit> visits_;
    std::string dataFolder_;
};

}  // namespace lessontest
