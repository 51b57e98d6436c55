// The analog clock driven by real touch sequences: grabbing, dragging, releasing, cancelling, tapping.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ClockScene.h"
#include "clocks/CircleClock.h"
#include "clocks/ClockAngles.h"
#include "engine/Director.h"
#include "engine/InputEvent.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

using clocktest::around;

// Turns a CircleClock with simulated fingers and checks its time, the rotation of its hands and
// what its callbacks report. makeClock puts a clock at this centre and routes both callbacks into
// moves and presses, which the touches then fill. Angles are degrees clockwise from 12, and drag
// takes its radius in the face's own units and scales it. During a drag the clock reports changes
// as unfinished; the time itself is set when the touch ends, followed by a closing report of {0,
// 0, true}. Loops remove each clock before placing the next at the same spot.
constexpr mv::Point kCentre{240.0f, 400.0f};

// One report of the moved callback. The deltas count from the start of the drag, not from the
// previous report, so two full turns of the minute hand end at 120.
struct Moved {
    int minuteDelta, hourDelta;
    bool finished;
    bool operator==(const Moved&) const = default;
};

class CircleClockTest : public ::testing::Test {
protected:
    CircleClock* makeClock(int hour, int minute, ClockArrows arrows = ClockArrows::BothHands,
                           float scale = 1.0f) {
        CircleClock* clock = world.place(CircleClock::create(), kCentre, scale);
        clock->setView(ClockBodyView::AllHoursMinuteNumbers, arrows);
        clock->setTime(hour, minute);
        // Both callbacks pass the minute before the hour, while setTime and getTime put the hour
        // first. They are set last, so nothing done during set-up can land in the lists.
        clock->setMovedCallback([this](int m, int h, bool finished) { moves.push_back({m, h, finished}); });
        clock->setPressedCallback([this](int m, int h) { presses.emplace_back(m, h); });
        return clock;
    }

    // A finger going down at `from` degrees, turning by `sweep` degrees in small steps, and lifting.
    void drag(float from, float sweep, float radius, float scale = 1.0f) {
        world.driver.touchDown(around(kCentre, from, radius * scale));
        // Moves at most 5 degrees at a time: a sweep of 30 takes 6 steps, one of 0.5 takes 1. A
        // single jump would not show which way round the finger went, and a sweep of 360 would end
        // where it began.
        int steps = static_cast<int>(std::ceil(std::fabs(sweep) / 5.0f));
        for (int i = 1; i <= steps; ++i) {
            world.driver.touchMove(
                around(kCentre, from + sweep * static_cast<float>(i) / steps, radius * scale));
        }
        world.driver.touchUp(around(kCentre, from + sweep, radius * scale));
    }

    static float rotationOf(CircleClock* clock, const char* hand) {
        return clock->getChildByName(hand)->getRotation();
    }

    static std::pair<int, int> timeOf(const Clock* clock) {
        // Starts from impossible values, so a getTime that wrote nothing could not pass for a real
        // time.
        int hour = -1;
        int minute = -1;
        clock->getTime(hour, minute);
        return {hour, minute};
    }

    clocktest::ClockScene world;
    std::vector<Moved> moves;
    std::vector<std::pair<int, int>> presses;  // (minute, hour), as the callback hands them
};

TEST_F(CircleClockTest, FaceIsBuiltWithNamedHandsAndShowsTheTime) {
    CircleClock* clock = makeClock(19, 30);
    mv::Node* hour = clock->getChildByName("HOUR ARROW");
    mv::Node* minute = clock->getChildByName("MINUTE ARROW");
    ASSERT_TRUE(hour && minute);
    // 30 minutes x 6 degrees = 180. The hour hand stands at 7 x 30 + 15 = 225 degrees, and
    // rotations past 180 are shown less a full turn.
    EXPECT_FLOAT_EQ(minute->getRotation(), 180.0f);
    EXPECT_FLOAT_EQ(hour->getRotation(), -135.0f) << "7:30 is 225 degrees, shown as -135";
    EXPECT_FLOAT_EQ(hour->getAnchorPoint().y, 0.21f);
    // Face, 48 ticks, 12 x (hour number, minute number, spot), 2 hands, centre cap.
    EXPECT_EQ(clock->getChildrenCount(), 1u + 48u + 36u + 2u + 1u);
    // Children are looked up from the end: of the 88, the last three are the hour hand, the minute
    // hand and the cap.
    const std::vector<mv::Node*>& children = clock->getChildren();
    EXPECT_EQ(children[children.size() - 3], hour);
    EXPECT_EQ(children[children.size() - 2], minute) << "the centre cap is drawn above both hands";
}

// Each row of the face looks' table, as the clock draws it, full-size and small: its hour numbers, its
// minute numbers, and a spot at every five-minute place without one. A small face draws its minute
// numbers larger, and its hour numbers nearer the centre to make room for them.
TEST_F(CircleClockTest, EveryFaceLookShowsItsNumbersAndMarks) {
    CircleClock* clock = makeClock(0, 0);
    for (float scale : {1.0f, CircleClock::kSmallFaceScale, CircleClock::kSmallFaceScale - 0.01f, 0.5f}) {
        clock->setFaceScale(scale);
        const bool small = scale < CircleClock::kSmallFaceScale;
        EXPECT_EQ(clock->isSmallFace(), small) << scale;
        for (const FaceLook& look : faceLooks()) {
            SCOPED_TRACE(testing::Message() << "look " << static_cast<int>(look.view) << " at " << scale);
            std::vector<std::string> expectedHours;
            std::vector<std::string> expectedMinutes;
            for (int number = 1; number <= 12; ++number) {
                if (look.showsHourNumber(number)) {
                    expectedHours.push_back(std::to_string(number));
                }
                if (look.showsMinuteNumber(number, small)) {
                    expectedMinutes.push_back(std::to_string(5 * number % 60));
                }
            }
            clock->setView(look.view, ClockArrows::BothHands);
            std::vector<std::string> hourNumbers;
            std::vector<std::string> minuteNumbers;
            int spots = 0;
            for (mv::Node* child : clock->getChildren()) {
                auto* label = dynamic_cast<mv::Label*>(child);
                float radius = glm::length(child->getPosition());
                if (label && label->isVisible()) {
                    bool minute = radius > 150.0f;
                    (minute ? minuteNumbers : hourNumbers).push_back(label->getString());
                    float size = minute ? (small ? CircleClock::kSmallFaceMinuteNumberSize
                                                 : CircleClock::kMinuteNumberSize)
                                        : 40.0f;
                    EXPECT_FLOAT_EQ(label->getStyle().size, size) << label->getString();
                }
                if (!label && child->isVisible() && std::fabs(child->getRotation()) < 1e-3f &&
                    std::fabs(radius - 170.0f) < 0.01f) {
                    ++spots;
                }
            }
            EXPECT_EQ(hourNumbers, expectedHours);
            EXPECT_EQ(minuteNumbers, expectedMinutes);
            EXPECT_EQ(spots, 12 - static_cast<int>(expectedMinutes.size()));
        }
    }
}

TEST_F(CircleClockTest, SetViewWithTheCurrentValuesLeavesTheAppearanceAlone) {
    CircleClock* clock = makeClock(0, 0);
    mv::Node* minuteHand = clock->getChildByName("MINUTE ARROW");
    // Hiding the hand from outside leaves a mark: if setView applied the look again for unchanged
    // values, the hand would come back. The second call changes the hands shown and does bring it
    // back.
    minuteHand->setVisible(false);
    clock->setView(ClockBodyView::AllHoursMinuteNumbers, ClockArrows::BothHands);
    EXPECT_FALSE(minuteHand->isVisible());
    clock->setView(ClockBodyView::AllHoursMinuteNumbers, ClockArrows::MinuteHand);
    EXPECT_TRUE(minuteHand->isVisible());
    EXPECT_FALSE(clock->getChildByName("HOUR ARROW")->isVisible());
}

// At 12:00 both hands point up; a finger at angle 0 and some radius turns by 30 degrees.
TEST_F(CircleClockTest, RadiusBandsAndVisibleHandsDecideWhatIsGrabbed) {
    // The radius is in face units, so 120 at scale 0.5 touches 60 units from the centre on the
    // screen. The time is the expected one after the drag.
    struct Case {
        float radius;
        ClockArrows arrows;
        float scale;
        std::pair<int, int> time;
    };
    // Turning by 30 degrees means 5 minutes for the minute hand and 1 hour for the hour hand, so
    // the resulting time tells which one was taken. At 100 with both hands showing, the minute
    // hand wins; 30 is too near the centre, 150 is beyond the hour hand and 190 beyond both.
    const Case cases[] = {
        {30, ClockArrows::BothHands, 1, {12, 0}},    {100, ClockArrows::BothHands, 1, {12, 5}},
        {100, ClockArrows::HourHand, 1, {13, 0}},    {150, ClockArrows::HourHand, 1, {12, 0}},
        {150, ClockArrows::BothHands, 1, {12, 5}},   {190, ClockArrows::BothHands, 1, {12, 0}},
        {100, ClockArrows::MinuteHand, 1, {12, 5}},  {120, ClockArrows::HourHand, 0.5f, {13, 0}},
        {140, ClockArrows::HourHand, 0.5f, {12, 0}}, {40, ClockArrows::BothHands, 0.5f, {12, 5}},
        {30, ClockArrows::BothHands, 0.5f, {12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " arrows " << static_cast<int>(c.arrows)
                                        << " scale " << c.scale);
        CircleClock* clock = makeClock(12, 0, c.arrows, c.scale);
        drag(0, 30, c.radius, c.scale);
        EXPECT_EQ(timeOf(clock), c.time);
        // The next clock stands at the same place, and an old one left there could take its
        // touches.
        clock->removeFromParent();
    }
}

TEST_F(CircleClockTest, TwoFullTurnsOfTheMinuteHandAddTwoHours) {
    CircleClock* clock = makeClock(10, 15);
    world.driver.touchDown(around(kCentre, 90, 150));
    float halfwayHour = 0;
    // Two turns in steps of 5 degrees. A minute is 6 degrees, so some moves change nothing and
    // must not be reported: the 144 moves give at most 120 reports.
    for (int degrees = 95; degrees <= 90 + 720; degrees += 5) {
        world.driver.touchMove(around(kCentre, static_cast<float>(degrees), 150));
        if (degrees == 90 + 360) {
            // After one turn the time shown is 11:15, which puts the hour hand at 11 x 30 + 7.5 =
            // 337.5 degrees, or -22.5.
            halfwayHour = rotationOf(clock, "HOUR ARROW");
        }
    }
    EXPECT_NEAR(halfwayHour, -22.5, 1e-3) << "follows at one twelfth: 11:15";
    EXPECT_EQ(timeOf(clock), std::make_pair(10, 15)) << "the time changes only when the finger lifts";
    world.driver.touchUp(around(kCentre, 90, 150));
    EXPECT_EQ(timeOf(clock), std::make_pair(12, 15));
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[moves.size() - 2], (Moved{120, 0, false}));
    EXPECT_EQ(moves.back(), (Moved{0, 0, true}));
    // Leaves out the closing report, whose delta of 0 would break the rise checked here.
    for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
        EXPECT_EQ(moves[i].hourDelta, 0);
        EXPECT_FALSE(moves[i].finished);
        EXPECT_GT(moves[i].minuteDelta, i == 0 ? 0 : moves[i - 1].minuteDelta) << "reported only on change";
    }
}

TEST_F(CircleClockTest, CrossingTwelveBothWays) {
    struct Case {
        int hour, minute;
        float from, sweep, radius;
        std::pair<int, int> time;
    };
    // The sweeps add up across 12: from 4:00 the hour hand goes 120 + 270 = 390 degrees, 9 hours
    // on, to 13:00. From 23:50 the minute hand goes from -60 to 30, 15 minutes on, to 0:05.
    const Case cases[] = {
        {10, 5, 30, -60, 150, {9, 55}},  // minute hand back across 12 to the 11 mark
        {9, 55, -30, 60, 150, {10, 5}},  // and forward again
        {4, 0, 120, -60, 100, {2, 0}},   // hour hand back to the 2 mark
        {4, 0, 120, 270, 100, {13, 0}},  // hour hand on through 12 to the 1 mark
        {23, 50, -60, 90, 150, {0, 5}},  // the minutes carry over midnight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " sweep " << c.sweep);
        CircleClock* clock = makeClock(c.hour, c.minute);
        drag(c.from, c.sweep, c.radius);
        EXPECT_EQ(timeOf(clock), c.time);
        clock->removeFromParent();
    }
}

// The new hour is the one whose hand, with the minutes kept, stands nearest where the finger left the
// hand; the hand starts at 30 x hour + minute / 2. Every time keeps the minute hand more than 10 degrees
// away, so the finger takes the hour hand.
TEST_F(CircleClockTest, HourHandGivesTheHourWhosePlaceItIsNearest) {
    struct Case {
        int hour, minute;
        float sweep;
        int hours;  // the change, as reported while dragging and applied on lifting
    };
    // Places for the same minutes lie 30 degrees apart, so the hour changes past 15 degrees. From
    // 4:00 a sweep of 44 is 14 from one hour on and 16 from two, giving 1; a sweep of 46 gives 2.
    // From 8:40 the hand starts at 260, and 60 more makes 320, the place of 10:40.
    const Case cases[] = {
        {4, 0, 44, 1},     {4, 0, 46, 2},    {4, 0, -16, -1},      // on the hour the marks decide
        {7, 29, 14, 0},    {7, 29, 16, 1},   {7, 29, -16, -1},     // just before the half hour
        {7, 31, 1, 0},     {7, 31, 14, 0},   {7, 31, -16, -1},     // just after it
        {8, 40, 60, 2},    {3, 40, 1, 0},    {3, 40, 16, 1},       // 10:40's place gives 10:40
        {2, 59, 0.5f, 0},  {2, 59, 16, 1},   {2, 59, -29, -1},     // at the 3 mark 2:59 is nearest
        {11, 40, 30, 1},   {23, 40, 30, 1},  {0, 29, -30, -1},     // across 12, both ways
        {12, 30, 360, 12}, {4, 31, 360, 12}, {16, 31, -720, -24},  // a full turn counts 12 hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " sweep " << c.sweep);
        // The list belongs to the fixture and would otherwise still hold the reports of the case
        // before.
        moves.clear();
        CircleClock* clock = makeClock(c.hour, c.minute);
        float minuteHand = rotationOf(clock, "MINUTE ARROW");
        drag(ClockAngles::hourHandRotation(c.hour, c.minute), c.sweep, 100);
        // The remainder of a negative number is negative in C++, so 24 is added before the second
        // one: 0 - 1 gives -1, then 23.
        EXPECT_EQ(timeOf(clock), std::make_pair(((c.hour + c.hours) % 24 + 24) % 24, c.minute));
        EXPECT_FLOAT_EQ(rotationOf(clock, "MINUTE ARROW"), minuteHand) << "the minutes never change";
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back(), (Moved{0, 0, true}));
        // The report before the closing one holds the final change. When the closing report stands
        // alone, the hour never changed and 0 is expected.
        int lastReported = moves.size() > 1 ? moves[moves.size() - 2].hourDelta : 0;
        EXPECT_EQ(lastReported, c.hours) << "the drag reports what it applies";
        for (const Moved& move : moves) {
            EXPECT_EQ(move.minuteDelta, 0);
        }
        clock->removeFromParent();
    }
}

TEST_F(CircleClockTest, HandAtSixIsGrabbedFromEitherSideOfTheSeam) {
    // At 6:00 the hour hand stands at 180, where angles jump to -180. Both touches are 5 degrees
    // from it, one on each side, and both have to take the hand and turn it on to 7:00.
    for (float angle : {175.0f, -175.0f}) {
        SCOPED_TRACE(angle);
        CircleClock* clock = makeClock(6, 0, ClockArrows::HourHand);
        drag(angle, 30, 100);
        EXPECT_EQ(timeOf(clock), std::make_pair(7, 0));
        clock->removeFromParent();
    }
    // 6:10: the hour hand at -175 is 5 degrees past its mark at 180, so a small drag changes nothing.
    moves.clear();
    CircleClock* clock = makeClock(18, 10);
    drag(-175, 4, 100);
    // Four degrees is less than the 15 needed for another hour, so only the closing report
    // arrives.
    EXPECT_EQ(moves, (std::vector<Moved>{{0, 0, true}}));
    EXPECT_EQ(timeOf(clock), std::make_pair(18, 10));
}

TEST_F(CircleClockTest, CancelAppliesThePendingChange) {
    CircleClock* clock = makeClock(8, 0);
    world.driver.touchDown(around(kCentre, 0, 150));
    world.driver.touchMove(around(kCentre, 30, 150));
    // The event is built by hand and given straight to the director. It sets no position, so the
    // change applied is that of the last move: 30 degrees, or 5 minutes.
    mv::InputEvent cancel;
    cancel.type = mv::InputEvent::Type::TouchCancel;
    world.driver.director().handleInput(cancel);
    EXPECT_EQ(timeOf(clock), std::make_pair(8, 5));
    EXPECT_EQ(moves.back(), (Moved{0, 0, true}));
    EXPECT_FLOAT_EQ(rotationOf(clock, "MINUTE ARROW"), 30.0f) << "snapped to the new time";
}

TEST_F(CircleClockTest, AHeldHandIgnoresASecondFingerAndAPalmOnTheSkyBlocksNothing) {
    CircleClock* clock = makeClock(3, 0);  // the minute hand at 0 degrees, the hour hand at 90
    const mv::Point palm{30.0f, 10.0f};
    world.driver.touchDown(palm, 7);  // resting on the bottom edge, on nothing
    world.driver.touchDown(around(kCentre, 0, 150), 1);
    world.driver.touchDown(around(kCentre, 90, 100), 2);  // on the hour hand, while the minute hand is held
    world.driver.touchMove(around(kCentre, 150, 100), 2);
    world.driver.touchUp(around(kCentre, 150, 100), 2);
    EXPECT_FLOAT_EQ(rotationOf(clock, "HOUR ARROW"), 90.0f);
    EXPECT_FLOAT_EQ(rotationOf(clock, "MINUTE ARROW"), 0.0f);
    EXPECT_TRUE(moves.empty()) << "the second finger moved nothing";
    world.driver.touchMove(around(kCentre, 30, 150), 1);
    world.driver.touchUp(around(kCentre, 30, 150), 1);
    EXPECT_EQ(timeOf(clock), std::make_pair(3, 5)) << "the first finger dragged the minute hand";
    world.driver.touchUp(palm, 7);
}

TEST_F(CircleClockTest, ControlsSwitchedOffUnderAHeldHandLetItGoWhereItPoints) {
    CircleClock* clock = makeClock(8, 30);  // the minute hand at 180 degrees
    world.driver.touchDown(around(kCentre, 180, 150), 1);
    world.driver.touchMove(around(kCentre, 240, 150), 1);
    clock->setControlsTouchEnabled(false);  // another finger pressed OK
    EXPECT_EQ(timeOf(clock), std::make_pair(8, 40)) << "the time the face showed";
    EXPECT_EQ(moves.back(), (Moved{0, 0, true}));
    const std::size_t reported = moves.size();
    world.driver.touchMove(around(kCentre, 300, 150), 1);
    world.driver.touchUp(around(kCentre, 300, 150), 1);
    EXPECT_EQ(timeOf(clock), std::make_pair(8, 40)) << "the lift changed the time after the judging";
    EXPECT_FLOAT_EQ(rotationOf(clock, "MINUTE ARROW"), -120.0f);
    EXPECT_EQ(moves.size(), reported);
}

TEST_F(CircleClockTest, TapNeedsStartAndEndOnTheFace) {
    // At scale 0.5 the face reaches 205 x 0.5 = 102.5 from its centre, so 100 is on it and 103
    // just off it.
    CircleClock* clock = makeClock(7, 5, ClockArrows::BothHands, 0.5f);
    // With the controls off and touch on, the clock works as one button: touches no longer turn
    // the hands.
    clock->setControlsTouchEnabled(false);
    clock->setTouchEnabled(true);
    world.driver.tap(around(kCentre, 45, 100));
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{5, 7}})) << "minute first, then hour";
    world.driver.touchDown(around(kCentre, 45, 100));
    world.driver.touchUp(around(kCentre, 45, 103));
    EXPECT_EQ(presses.size(), 1u) << "ended outside 205 x scale";
    world.driver.tap(around(kCentre, 45, 103));
    EXPECT_EQ(presses.size(), 1u) << "started outside";
    world.driver.touchDown(around(kCentre, 0, 80));
    world.driver.touchMove(around(kCentre, 30, 80));
    world.driver.touchUp(around(kCentre, 30, 80));
    EXPECT_EQ(presses.size(), 2u) << "with the controls off a drag over the hands is a tap";
    EXPECT_EQ(timeOf(clock), std::make_pair(7, 5));
    EXPECT_TRUE(moves.empty());
}

TEST_F(CircleClockTest, TouchesAreReadWhereTheClockSitsInItsParent) {
    // The same clock on a layer moved away from the origin: the world point of each touch moves too.
    world.layer->setPosition(0.0f, 300.0f);
    // The layer's shift and the lower position cancel out, so the clock still appears at kCentre
    // and drag can be used unchanged. It is placed directly because makeClock has a fixed
    // position.
    CircleClock* clock = world.place(CircleClock::create(), kCentre - mv::Point(0.0f, 300.0f));
    clock->setTime(12, 0);
    drag(0, 30, 150);
    EXPECT_EQ(timeOf(clock), std::make_pair(12, 5));
    EXPECT_TRUE(clock->isInside(kCentre - mv::Point(0.0f, 300.0f)));
    // In the parent's coordinates kCentre lies 300 above the clock's centre, beyond the face's
    // reach of 205.
    EXPECT_FALSE(clock->isInside(kCentre)) << "isInside takes points in the parent's coordinates";
}

TEST_F(CircleClockTest, WithBothModesOffTouchesPassThrough) {
    // Holds a reference, so the count goes on rising with later touches that get past the clock.
    int& behind = world.countTouchesBehind();
    CircleClock* clock = makeClock(12, 0);
    world.driver.tap(around(kCentre, 0, 100));
    EXPECT_EQ(behind, 0) << "a grabbed hand swallows the touch";
    // makeClock does not turn tap mode on, so from here neither mode is active; the empty presses
    // list confirms that the second tap was not taken as a press.
    clock->setControlsTouchEnabled(false);
    world.driver.tap(around(kCentre, 0, 100));
    EXPECT_EQ(behind, 1);
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(timeOf(clock), std::make_pair(12, 0));
}

}  // namespace
