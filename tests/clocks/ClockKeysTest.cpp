// Both clocks played by keys, as the focus hands them on: the analog clock's hands turned as a drag
// turns them, a held key repeating as a held button does, a face with one hand, a tap by Enter, the
// scan run's phases; the digital clock's buttons pressed and held by the arrows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "ClockScene.h"
#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"

namespace {

using mv::Key;

// Checks what a key does to a clock by reading back three things: its time, the moves it reports
// and the presses it reports. The fixture puts a clock into a headless scene, hooks both callbacks
// to vectors and has a forwarder node pass the frame time on, so a test can hold a key and run
// frames. The tests call the clock's key, press and scan methods directly, with no focus in
// between. Both vectors gather from every clock placed in a test, so a test with several clocks
// must clear them or allow for earlier entries.
constexpr mv::Point kCentre{240.0f, 400.0f};

struct Moved {
    // Minutes come first, in the order of the moved callback, while Time below puts the hour
    // first; the brace lists in the cases depend on both orders.
    int minuteDelta, hourDelta;
    bool finished;
    bool operator==(const Moved&) const = default;
};

struct Time {
    int hour, minute;
    bool operator==(const Time&) const = default;
};

Time timeOf(const Clock& clock) {
    // Starts from a time no clock can show, so a getTime that wrote nothing would fail the
    // comparison instead of passing as midnight.
    Time time{-1, -1};
    clock.getTime(time.hour, time.minute);
    return time;
}

class ClockKeysTest : public ::testing::Test {
protected:
    ClockKeysTest() {
        world.layer->addChild(clocktest::FrameForwarder::create([this](float dt) {
            if (ticking) {
                ticking->update(dt);
            }
        }));
    }

    template <typename ClockNode>
    ClockNode* place(ClockNode* clock, int hour, int minute) {
        world.place(clock, kCentre);
        ticking = clock;
        clock->setTime(hour, minute);
        // Hooked up after setTime, so placing the clock and giving it its first time cannot leave
        // entries in the vectors.
        clock->setMovedCallback([this](int m, int h, bool finished) { moves.push_back({m, h, finished}); });
        // The callback hands the minute first; the pair is turned round here to fit Time.
        clock->setPressedCallback([this](int m, int h) { presses.push_back({h, m}); });
        return clock;
    }

    CircleClock* analog(int hour, int minute, ClockArrows arrows = ClockArrows::BothHands) {
        CircleClock* clock = place(CircleClock::create(), hour, minute);
        clock->setView(ClockBodyView::AllHoursSpots, arrows);
        return clock;
    }

    clocktest::ClockScene world;
    mv::Node* ticking = nullptr;
    std::vector<Moved> moves;
    std::vector<Time> presses;
};

TEST_F(ClockKeysTest, ArrowsTurnTheHandsAsADragWouldAndTheHourHandFollows) {
    struct Case {
        Key key;
        bool shift;
        Time from;
        Time to;
        Moved reported;
    };
    // A carry into the hour is not reported as an hour move: Up from 10:59 gives 11:00 with deltas
    // {1, 0}. Shift makes a minute step five, so 0:02 goes back to 23:57, but leaves an hour step
    // at one.
    const Case cases[] = {
        {Key::Up, false, {10, 59}, {11, 0}, {1, 0, false}},
        {Key::Down, false, {10, 0}, {9, 59}, {-1, 0, false}},
        {Key::Up, true, {10, 58}, {11, 3}, {5, 0, false}},
        {Key::Down, true, {0, 2}, {23, 57}, {-5, 0, false}},
        {Key::Right, false, {23, 40}, {0, 40}, {0, 1, false}},
        {Key::Left, true, {4, 40}, {3, 40}, {0, -1, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.key));
        moves.clear();
        CircleClock* clock = analog(test.from.hour, test.from.minute);
        ASSERT_TRUE(clock->keyDown(test.key, test.shift));
        clock->keyUp(test.key);
        EXPECT_EQ(timeOf(*clock), test.to);
        // Exactly two reports: the step on keyDown, then a finish with no deltas on keyUp. An
        // extra report from setView would fail here too.
        EXPECT_EQ(moves, (std::vector<Moved>{test.reported, {0, 0, true}}));
        // The hour hand stands where the time puts it, as after a drag: half a degree a minute.
        float hourRotation = clock->getChildByName("HOUR ARROW")->getRotation();
        // For 11:03 this is 330 + 1.5 = 331.5 degrees, and for 23:57 it is 330 + 28.5 = 358.5.
        float expected =
            30.0f * static_cast<float>(test.to.hour % 12) + 0.5f * static_cast<float>(test.to.minute);
        // The remainder drops whole turns, so a hand at -1.5 degrees matches an expected 358.5.
        EXPECT_NEAR(std::remainder(hourRotation - expected, 360.0f), 0.0f, 1e-3f);
        clock->removeFromParent();
    }
}

TEST_F(ClockKeysTest, AHeldKeyRepeatsAsAHeldButtonAndStopsWhenLetGo) {
    CircleClock* clock = analog(7, 0);
    clock->keyDown(Key::Up, false);
    // The first step came with keyDown itself, giving 7:01. Frames are a sixtieth of a second, so
    // 47 of them make about 0.783 s, just short of the repeat.
    world.driver.step(47);
    EXPECT_EQ(timeOf(*clock), (Time{7, 1}));
    world.driver.step();
    EXPECT_EQ(timeOf(*clock), (Time{7, 2})) << "the second step after 0.8 s (48 frames)";
    world.driver.step(9);
    EXPECT_EQ(timeOf(*clock), (Time{7, 3})) << "the next 0.15 s later";
    clock->keyUp(Key::Up);
    world.driver.advance(1.0f);
    EXPECT_EQ(timeOf(*clock), (Time{7, 3}));
    // The new press steps back to 7:02 at once. No keyUp follows, so only turning the controls off
    // can end this hold.
    clock->keyDown(Key::Down, false);
    clock->setControlsTouchEnabled(false);
    world.driver.advance(1.0f);
    EXPECT_EQ(timeOf(*clock), (Time{7, 2})) << "controls turned off end the repeat";
}

TEST_F(ClockKeysTest, AFaceWithOneHandTurnsThatOneAndAClockWithoutControlsLeavesTheArrows) {
    CircleClock* hours = analog(9, 0, ClockArrows::HourHand);
    EXPECT_TRUE(hours->keyDown(Key::Up, true));
    hours->keyUp(Key::Up);
    EXPECT_EQ(timeOf(*hours), (Time{10, 0})) << "Up turns the only hand, an hour even with Shift";
    hours->removeFromParent();

    CircleClock* minutes = analog(9, 10, ClockArrows::MinuteHand);
    // Drops the step and the finish reported by the hour clock, which would otherwise fail the
    // check for no moves below.
    moves.clear();
    EXPECT_TRUE(minutes->keyDown(Key::Right, false)) << "taken, so that the focus stays on the clock";
    minutes->keyUp(Key::Right);
    EXPECT_EQ(timeOf(*minutes), (Time{9, 10}));
    // A key that turns nothing reports nothing, not even a finish when it is let go.
    EXPECT_TRUE(moves.empty());

    minutes->setControlsTouchEnabled(false);
    EXPECT_FALSE(minutes->keyDown(Key::Up, false)) << "a choice clock lets the arrows move the focus";
    EXPECT_FALSE(minutes->keyDown(Key::Enter, false));
}

TEST_F(ClockKeysTest, EnterOnAChoiceClockIsATapAndOnAClockToSetNothing) {
    CircleClock* choice = analog(4, 20);
    choice->setControlsTouchEnabled(false);
    choice->setTouchEnabled(true);
    EXPECT_TRUE(choice->isPressable());
    choice->pressBegan();
    EXPECT_TRUE(presses.empty()) << "as a tap, on the lift";
    choice->pressEnded(false);
    // The second press ends with true and must add no entry, which is why one press is expected
    // after two.
    choice->pressBegan();
    choice->pressEnded(true);
    EXPECT_EQ(presses, (std::vector<Time>{{4, 20}}));

    choice->setTouchEnabled(false);
    EXPECT_FALSE(choice->isPressable());
    choice->setControlsTouchEnabled(true);
    // With touch off the press calls are still made, but they must neither report a tap nor move
    // the hands.
    choice->pressBegan();
    choice->pressEnded(false);
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_TRUE(moves.empty());

    DigitalClock* digital = place(DigitalClock::create(), 16, 5);
    digital->setTouchEnabled(true);
    digital->pressBegan();
    digital->pressEnded(false);
    EXPECT_EQ(presses.back(), (Time{16, 5}));
}

TEST_F(ClockKeysTest, AScanRunTurnsTheMinutesByFiveThenSinglesWhenAskedThenTheHours) {
    struct Case {
        ClockArrows arrows;
        bool fine;
        // The times add up, since the clock is not reset between phases: with fine steps 8:00 goes
        // to 8:05, 8:06 and then 9:06. A face with only the hour hand has one phase even when fine
        // steps are asked for.
        std::vector<Time> afterEachPhase;  // from 8:00, one step of each phase in turn
    };
    const Case cases[] = {
        {ClockArrows::BothHands, false, {{8, 5}, {9, 5}}},
        {ClockArrows::BothHands, true, {{8, 5}, {8, 6}, {9, 6}}},
        {ClockArrows::MinuteHand, false, {{8, 5}}},
        {ClockArrows::HourHand, true, {{9, 0}}},
    };
    for (const Case& test : cases) {
        CircleClock* clock = analog(8, 0, test.arrows);
        clock->setFineScan(test.fine);
        // Has to stop the test on a mismatch, because the loop below uses the phase as an index
        // into the expected times.
        ASSERT_EQ(clock->scanPhases(), static_cast<int>(test.afterEachPhase.size()));
        for (int phase = 0; phase < clock->scanPhases(); ++phase) {
            clock->scanStep(phase);
            EXPECT_EQ(timeOf(*clock), test.afterEachPhase[static_cast<std::size_t>(phase)]) << phase;
        }
        clock->setControlsTouchEnabled(false);
        EXPECT_EQ(clock->scanPhases(), 0) << "a clock that cannot be set runs no scan";
        clock->removeFromParent();
    }
}

TEST_F(ClockKeysTest, TheDigitalClocksArrowsPressItsButtonsAndAHeldOneRepeats) {
    DigitalClock* clock = place(DigitalClock::create(), 10, 58);
    std::array<mv::Button*, 4> buttons = clock->getButtons();
    ASSERT_TRUE(clock->keyDown(Key::Up, false));
    EXPECT_TRUE(buttons[2]->isHighlighted()) << "minute plus looks pressed while the key is down";
    // One second takes in the steps at 0.8 and 0.95 s but not the one at 1.1 s, so with the first
    // step 10:58 becomes 11:01.
    world.driver.advance(1.0f);
    clock->keyUp(Key::Up);
    EXPECT_FALSE(buttons[2]->isHighlighted());
    EXPECT_EQ(timeOf(*clock), (Time{11, 1})) << "steps at 0, 0.8 and 0.95 s, as a held button";
    EXPECT_EQ(moves.back(), (Moved{0, 0, true}));
    // Left comes twice so that the hours do not cancel out: 11:01 goes to 12:01, 11:01, 10:01 and
    // then 10:00.
    for (Key key : {Key::Right, Key::Left, Key::Left, Key::Down}) {
        clock->keyDown(key, false);
        clock->keyUp(key);
    }
    EXPECT_EQ(timeOf(*clock), (Time{10, 0}));

    clock->setView(DigitalClockView::HourButtons, true, false);
    clock->keyDown(Key::Up, false);
    clock->keyUp(Key::Up);
    EXPECT_EQ(timeOf(*clock), (Time{11, 0})) << "with only the hour buttons, Up is hour plus";
    clock->setView(DigitalClockView::MinuteButtons, false, true);
    // The key is still taken although the hour buttons are hidden; only the time shows that
    // nothing was pressed.
    EXPECT_TRUE(clock->keyDown(Key::Right, false));
    clock->keyUp(Key::Right);
    EXPECT_EQ(timeOf(*clock), (Time{11, 0})) << "a hidden button is not pressed";
    clock->setControlsTouchEnabled(false);
    EXPECT_FALSE(clock->keyDown(Key::Up, false));
}

}  // namespace
