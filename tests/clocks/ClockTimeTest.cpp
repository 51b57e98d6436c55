// The shared time model: normalisation, carrying, and one redraw per change.
#include <gtest/gtest.h>

#include "clocks/Clock.h"

namespace {

// Checks how the shared clock model stores, normalises and shifts a time, using a clock without a
// face that only counts its redraws. The tests set or add through the base class, read the time
// back with expectTime and compare the count, so a wrong time and a missing or doubled redraw both
// fail.
class CountingClock : public Clock {
public:
    void updateTimeView() override { ++redraws; }
    void setTouchEnabled(bool) override {}
    void setControlsTouchEnabled(bool) override {}
    int redraws = 0;
};

struct TimeCase {
    int startHour, startMinute;
    int addHours, addMinutes;
    int hour, minute;
};

void expectTime(const Clock& clock, int hour, int minute) {
    // Starting from -1 keeps a getTime that writes nothing from passing as midnight.
    int h = -1;
    int m = -1;
    clock.getTime(h, m);
    EXPECT_EQ(h, hour);
    EXPECT_EQ(m, minute);
}

TEST(ClockTime, StartsAtMidnight) {
    CountingClock clock;
    expectTime(clock, 0, 0);
}

TEST(ClockTime, SetTimeNormalises) {
    const TimeCase cases[] = {
        {12, 75, 0, 0, 13, 15}, {24, 0, 0, 0, 0, 0},    {-1, 0, 0, 0, 23, 0},    {0, -1, 0, 0, 23, 59},
        {0, 1440, 0, 0, 0, 0},  {0, -61, 0, 0, 22, 59}, {-25, -1, 0, 0, 22, 59}, {47, 119, 0, 0, 0, 59},
    };
    // A row such as 47:119 carries twice: 119 minutes are 1 hour 59, and 48 hours fold to 0,
    // giving 0:59.
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startHour << ":" << c.startMinute);
        CountingClock clock;
        clock.setTime(c.startHour, c.startMinute);
        expectTime(clock, c.hour, c.minute);
        // The clock is new for each row, so the count is 1 even for 24:00, which lands on the
        // midnight it started from.
        EXPECT_EQ(clock.redraws, 1);
    }
}

TEST(ClockTime, AddCarriesAcrossHoursAndDays) {
    const TimeCase cases[] = {
        {10, 30, 0, -61, 9, 29}, {23, 0, 0, 125, 1, 5},  {5, 0, -13, 0, 16, 0}, {10, 59, 0, 1, 11, 0},
        {0, 0, 0, -1, 23, 59},   {0, 30, -1, 0, 23, 30}, {7, 5, 0, 0, 7, 5},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startHour << ":" << c.startMinute << " + " << c.addHours << "h "
                                        << c.addMinutes << "m");
        CountingClock clock;
        clock.setTime(c.startHour, c.startMinute);
        clock.add(c.addHours, c.addMinutes);
        expectTime(clock, c.hour, c.minute);
        EXPECT_EQ(clock.redraws, 2) << "every change redraws once, also an empty one";
    }
}

TEST(ClockTime, JustifyTimeDoesNotRedraw) {
    CountingClock clock;
    clock.setTime(3, 0);
    clock.justifyTime();
    EXPECT_EQ(clock.redraws, 1);
    expectTime(clock, 3, 0);
}

}  // namespace
