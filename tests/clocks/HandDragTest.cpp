// The analog clock's drag rules on their own: which hand a finger takes, and the change a drag makes.
#include <gtest/gtest.h>

#include <cmath>

#include "clocks/ClockAngles.h"
#include "clocks/HandDrag.h"

namespace {

HandsOnFace faceAt(int hour, int minute) {
    HandsOnFace face;
    face.hourRotation = ClockAngles::hourHandRotation(hour, minute);
    face.minuteRotation = ClockAngles::minuteHandRotation(minute);
    face.hour = hour;
    return face;
}

// Moves the finger from `from` by `degrees` in one-degree steps, as a real finger reports it.
HandsWhileDragging sweep(HandDrag& drag, float from, float degrees) {
    HandsWhileDragging hands;
    int steps = static_cast<int>(std::fabs(degrees));
    float direction = degrees > 0 ? 1.0f : -1.0f;
    for (int i = 1; i <= steps; ++i) {
        hands = drag.moveTo(ClockAngles::wrapAngle(from + direction * static_cast<float>(i)));
    }
    return hands;
}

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
    // 12:00 puts both hands at 0 degrees.
    struct Case {
        float angle, radius;
        bool hourVisible, minuteVisible;
        ClockHand hand;
    };
    const Case cases[] = {
        {0, 36, true, true, ClockHand::None},       {0, 37, true, true, ClockHand::Minute},
        {0, 129, true, false, ClockHand::Hour},     {0, 130, true, false, ClockHand::None},
        {0, 184, true, true, ClockHand::Minute},    {0, 185, true, true, ClockHand::None},
        {9.9f, 100, true, true, ClockHand::Minute}, {-10, 100, true, true, ClockHand::None},
        {0, 100, false, false, ClockHand::None},    {0, 160, true, false, ClockHand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " radius " << c.radius);
        HandsOnFace face = faceAt(12, 0);
        face.hourVisible = c.hourVisible;
        face.minuteVisible = c.minuteVisible;
        HandDrag drag;
        EXPECT_EQ(drag.grab(c.angle, c.radius, face), c.hand != ClockHand::None);
        EXPECT_EQ(drag.grabbedHand(), c.hand);
    }
}

TEST(HandDrag, HandAtSixIsTakenFromBothSidesOfTheSeam) {
    for (float angle : {175.0f, -175.0f}) {
        HandDrag drag;
        EXPECT_TRUE(drag.grab(angle, 150, faceAt(3, 30))) << angle;
        EXPECT_EQ(drag.grabbedHand(), ClockHand::Minute);
    }
}

TEST(HandDrag, SecondGrabIsRefusedWhileHolding) {
    HandDrag drag;
    ASSERT_TRUE(drag.grab(0, 100, faceAt(12, 0)));
    EXPECT_FALSE(drag.grab(0, 100, faceAt(12, 0)));
}

TEST(HandDrag, HourOffsetPastItsMarkCountsTowardsTheRounding) {
    // 3:40: the hour hand stands 20 degrees past 3, so one degree more rounds to the next hour.
    HandDrag fromThreeForty;
    ASSERT_TRUE(fromThreeForty.grab(110, 100, faceAt(3, 40)));
    ASSERT_EQ(fromThreeForty.grabbedHand(), ClockHand::Hour);
    EXPECT_TRUE(fromThreeForty.moveTo(111).deltasChanged);
    EXPECT_EQ(fromThreeForty.hourDelta(), 1);
    EXPECT_EQ(fromThreeForty.release().hours, 1);

    // 6:10: the hand at -175 lies 5 degrees past its mark at 180, across the seam.
    HandDrag fromSixTen;
    ASSERT_TRUE(fromSixTen.grab(-175, 100, faceAt(18, 10)));
    EXPECT_FALSE(fromSixTen.moveTo(-170).deltasChanged);
    EXPECT_EQ(fromSixTen.hourDelta(), 0);
}

TEST(HandDrag, FixedHourDeltaShiftsTheRounding) {
    HandDrag drag;
    drag.setFixedHourDelta(20);
    ASSERT_TRUE(drag.grab(110, 100, faceAt(3, 40)));
    sweep(drag, 110, 20);
    EXPECT_EQ(drag.hourDelta(), 1) << "(20 + 20 - 20) / 30 rounds to 1";
    sweep(drag, 130, -6);
    EXPECT_EQ(drag.hourDelta(), 0) << "(20 + 14 - 20) / 30 rounds to 0";
}

TEST(HandDrag, MinuteTurnsAreSummedAndTheHourHandFollows) {
    HandDrag drag;
    HandsOnFace face = faceAt(10, 15);
    ASSERT_TRUE(drag.grab(90, 150, face));
    HandsWhileDragging hands = sweep(drag, 90, 720);
    EXPECT_EQ(drag.minuteDelta(), 120);
    EXPECT_EQ(drag.hourDelta(), 0);
    EXPECT_NEAR(hands.minuteRotation, 90, 1e-3);
    EXPECT_NEAR(hands.hourRotation, 7.5, 1e-3) << "12:15";
    TimeChange change = drag.release();
    EXPECT_EQ(change.minutes, 120);
    EXPECT_EQ(change.hours, 0);
    EXPECT_EQ(drag.grabbedHand(), ClockHand::None);
    EXPECT_EQ(drag.minuteDelta(), 0);
}

TEST(HandDrag, MinuteDeltaRoundsHalvesAwayFromZero) {
    HandDrag drag;
    ASSERT_TRUE(drag.grab(0, 150, faceAt(12, 0)));
    drag.moveTo(-3.0f);
    EXPECT_EQ(drag.minuteDelta(), -1);
    drag.moveTo(-2.9f);
    EXPECT_EQ(drag.minuteDelta(), 0);
    EXPECT_TRUE(drag.moveTo(3.0f).deltasChanged);
    EXPECT_EQ(drag.minuteDelta(), 1);
}

}  // namespace
