// The analog clock's drag rules on their own: which hand a finger takes, and the change a drag makes.
#include <gtest/gtest.h>

#include <cmath>

#include "clocks/ClockAngles.h"
#include "clocks/HandDrag.h"

namespace {

// Checks HandDrag without a scene, by feeding it finger angles and reading back the hand it took
// and the change it counts. The face for a given time gets its rotations from ClockAngles, and
// both hands stay visible unless a case hides one. A drag runs in order: grab, then moves, then
// finish, with the deltas read before finish because it resets them.
HandsOnFace faceAt(int hour, int minute) {
    HandsOnFace face;
    face.hourRotation = ClockAngles::hourHandRotation(hour, minute);
    face.minuteRotation = ClockAngles::minuteHandRotation(minute);
    face.hour = hour;
    face.minute = minute;
    return face;
}

// Moves the finger from `from` by `degrees` in one-degree steps, as a real finger reports it.
HandsWhileDragging sweep(HandDrag& drag, float from, float degrees) {
    HandsWhileDragging hands;
    // The fraction of `degrees` is dropped, and 0 sends no move and returns default hands. The
    // start angle is not sent, as the grab or an earlier move has already given it.
    int steps = static_cast<int>(std::fabs(degrees));
    float direction = degrees > 0 ? 1.0f : -1.0f;
    for (int i = 1; i <= steps; ++i) {
        // Angles go in wrapped: from 90, step 91 is 181 and arrives as -179. The drag must
        // therefore add up small steps to count whole turns.
        hands = drag.moveTo(ClockAngles::wrapAngle(from + direction * static_cast<float>(i)));
    }
    return hands;
}

// Angles start at the top and grow clockwise, and the seam is 180, not -180. 18:10 gives 6 x 30 +
// 10 x 0.5 = 185, which becomes -175; 23:59 gives 359.5, which becomes -0.5.
TEST(ClockAngles, RulesAtTheirEdges) {
    EXPECT_FLOAT_EQ(ClockAngles::normaliseRotation(180.0f), 180.0f);
    EXPECT_FLOAT_EQ(ClockAngles::normaliseRotation(185.0f), -175.0f);
    EXPECT_FLOAT_EQ(ClockAngles::wrapAngle(-180.0f), 180.0f);
    EXPECT_FLOAT_EQ(ClockAngles::wrapAngle(-535.0f), -175.0f);
    EXPECT_FLOAT_EQ(ClockAngles::angleOfOffset(1.0f, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(ClockAngles::angleOfOffset(0.0f, -1.0f), 180.0f);
    EXPECT_FLOAT_EQ(ClockAngles::angleOfOffset(-1.0f, 0.0f), -90.0f);
    EXPECT_FLOAT_EQ(ClockAngles::stepBetween(175.0f, -175.0f), 10.0f);
    EXPECT_FLOAT_EQ(ClockAngles::stepBetween(-175.0f, 175.0f), -10.0f);
    EXPECT_EQ(ClockAngles::roundHalfAwayFromZero(2.5f), 3);
    EXPECT_EQ(ClockAngles::roundHalfAwayFromZero(-2.5f), -3);
    EXPECT_EQ(ClockAngles::roundHalfAwayFromZero(-0.49f), 0);
    EXPECT_FLOAT_EQ(ClockAngles::hourHandRotation(18, 10), -175.0f);
    EXPECT_FLOAT_EQ(ClockAngles::hourHandRotation(23, 59), -0.5f);
}

TEST(HandDrag, GrabsByRadiusBandAndAngle) {
    // 12:00 puts both hands at 0 degrees. Beside a hand a finger takes it within 36 units square to
    // the hand at its radius (asin(36 / (radius x scale))), or 15 degrees near the rim.
    struct Case {
        float angle, radius, scale;
        bool hourVisible, minuteVisible;
        ClockHand hand;
    };
    // The cases sit in pairs just inside and just outside a limit. At radius 100 the reach is
    // asin(0.36) = 21.1 degrees, and at scale 0.5 it is asin(0.72) = 46.05. At radius 180 the
    // formula gives 11.5, so the 15-degree minimum applies, and exactly 15 is already out.
    const Case cases[] = {
        {0, 36, 1, true, true, ClockHand::None},           {0, 37, 1, true, true, ClockHand::Minute},
        {0, 129, 1, true, false, ClockHand::Hour},         {0, 130, 1, true, false, ClockHand::None},
        {0, 184, 1, true, true, ClockHand::Minute},        {0, 185, 1, true, true, ClockHand::None},
        {21, 100, 1, true, true, ClockHand::Minute},       {-21.2f, 100, 1, true, true, ClockHand::None},
        {-14.9f, 180, 1, true, true, ClockHand::Minute},   {15, 180, 1, true, true, ClockHand::None},
        {76, 37, 1, true, false, ClockHand::Hour},         {77, 37, 1, true, false, ClockHand::None},
        {45.9f, 100, 0.5f, true, true, ClockHand::Minute}, {46.2f, 100, 0.5f, true, true, ClockHand::None},
        {0, 100, 1, false, false, ClockHand::None},        {0, 160, 1, true, false, ClockHand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "angle " << c.angle << " radius " << c.radius << " scale " << c.scale);
        HandsOnFace face = faceAt(12, 0);
        face.hourVisible = c.hourVisible;
        face.minuteVisible = c.minuteVisible;
        // A fresh drag for each case, since one that still holds a hand refuses the next grab.
        HandDrag drag;
        EXPECT_EQ(drag.grab(c.angle, c.radius, c.scale, face), c.hand != ClockHand::None);
        EXPECT_EQ(drag.grabbedHand(), c.hand);
    }
}

TEST(HandDrag, TheNearerHandWinsAndTheMinuteHandATie) {
    // 12:05: the hour hand at 2.5 degrees, the minute hand at 30; at radius 90 both reach 23.6 degrees.
    struct Case {
        float angle;
        ClockHand hand;
    };
    // At 20 the minute hand is 10 away and the hour hand 17.5. 16.25 is 13.75 from both, and these
    // values are exact in float, so it is a true tie. -18 is 20.5 from the hour hand and within
    // reach; -22 is 24.5 away and out.
    const Case cases[] = {
        {20, ClockHand::Minute}, {12, ClockHand::Hour},   {16.25f, ClockHand::Minute},
        {-18, ClockHand::Hour},  {48, ClockHand::Minute}, {-22, ClockHand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        HandDrag drag;
        EXPECT_EQ(drag.grab(c.angle, 90, 1, faceAt(12, 5)), c.hand != ClockHand::None);
        EXPECT_EQ(drag.grabbedHand(), c.hand);
    }
}

TEST(HandDrag, HandAtSixIsTakenFromBothSidesOfTheSeam) {
    // At 3:30 the minute hand stands at 180, so both angles are 5 degrees from it, though plain
    // subtraction makes -175 look 355 away. Radius 150 is beyond the hour hand's reach.
    for (float angle : {175.0f, -175.0f}) {
        HandDrag drag;
        EXPECT_TRUE(drag.grab(angle, 150, 1, faceAt(3, 30))) << angle;
        EXPECT_EQ(drag.grabbedHand(), ClockHand::Minute);
    }
}

TEST(HandDrag, SecondGrabIsRefusedWhileHolding) {
    HandDrag drag;
    ASSERT_TRUE(drag.grab(0, 100, 1, faceAt(12, 0)));
    EXPECT_FALSE(drag.grab(0, 100, 1, faceAt(12, 0)));
}

TEST(HandDrag, HourRoundsFromWhereTheHandStandsForTheMinutes) {
    // 3:40: the hand stands 20 degrees past 3, where 3:40 puts it; a nudge keeps 3:40.
    HandDrag fromThreeForty;
    ASSERT_TRUE(fromThreeForty.grab(110, 100, 1, faceAt(3, 40)));
    ASSERT_EQ(fromThreeForty.grabbedHand(), ClockHand::Hour);
    // Rounding counts from the grab at 110: 1 / 30 gives 0. Counted from the mark of 3 at 90, the
    // same nudge would be 21 / 30 and already jump an hour.
    EXPECT_FALSE(fromThreeForty.moveTo(111).deltasChanged);
    sweep(fromThreeForty, 111, 15);
    EXPECT_EQ(fromThreeForty.hourDelta(), 1) << "16 degrees on, nearer 4:40's place than 3:40's";
    EXPECT_EQ(fromThreeForty.finish().hours, 1);

    // 6:10: the hand at -175, across the seam from its mark at 180.
    HandDrag fromSixTen;
    ASSERT_TRUE(fromSixTen.grab(-175, 100, 1, faceAt(18, 10)));
    EXPECT_FALSE(fromSixTen.moveTo(-170).deltasChanged);
    EXPECT_EQ(fromSixTen.hourDelta(), 0);
}

TEST(HandDrag, FixedHourDeltaShiftsTheRounding) {
    HandDrag drag;
    drag.setFixedHourDelta(20);
    ASSERT_TRUE(drag.grab(110, 100, 1, faceAt(3, 40)));
    sweep(drag, 110, 36);
    EXPECT_EQ(drag.hourDelta(), 1) << "(36 - 20) / 30 rounds to 1";
    // This is the check that proves the shift: without it 34 / 30 would still round to 1. The
    // sweep starts at 146, where the last one ended, so the finger makes no jump.
    sweep(drag, 146, -2);
    EXPECT_EQ(drag.hourDelta(), 0) << "(34 - 20) / 30 rounds to 0";
}

TEST(HandDrag, MinuteTurnsAreSummedAndTheHourHandFollows) {
    HandDrag drag;
    HandsOnFace face = faceAt(10, 15);
    ASSERT_TRUE(drag.grab(90, 150, 1, face));
    // Two turns end where they began, so comparing the end with the start would give 0; the summed
    // 720 / 6 gives 120 minutes. The hour delta stays 0 although the hour hand moves, because the
    // minutes already carry those two hours.
    HandsWhileDragging hands = sweep(drag, 90, 720);
    EXPECT_EQ(drag.minuteDelta(), 120);
    EXPECT_EQ(drag.hourDelta(), 0);
    EXPECT_NEAR(hands.minuteRotation, 90, 1e-3);
    EXPECT_NEAR(hands.hourRotation, 7.5, 1e-3) << "12:15";
    TimeChange change = drag.finish();
    EXPECT_EQ(change.minutes, 120);
    EXPECT_EQ(change.hours, 0);
    EXPECT_EQ(drag.grabbedHand(), ClockHand::None);
    EXPECT_EQ(drag.minuteDelta(), 0);
}

TEST(HandDrag, MinuteDeltaRoundsHalvesAwayFromZero) {
    HandDrag drag;
    ASSERT_TRUE(drag.grab(0, 150, 1, faceAt(12, 0)));
    // -3 / 6 is -0.5, which rounds to -1, while -2.9 / 6 is -0.48 and rounds to 0.
    drag.moveTo(-3.0f);
    EXPECT_EQ(drag.minuteDelta(), -1);
    drag.moveTo(-2.9f);
    EXPECT_EQ(drag.minuteDelta(), 0);
    EXPECT_TRUE(drag.moveTo(3.0f).deltasChanged);
    EXPECT_EQ(drag.minuteDelta(), 1);
}

}  // namespace
