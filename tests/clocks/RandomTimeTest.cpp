// Random times: rounding by step, ranges across the hour and midnight, and the lesson rules over many
// seeded draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "clocks/RandomTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/LevelDescription.h"
#include "support/LevelRecord.h"

namespace {

using test_support::level;

// True when `value` lies in the closed range, read as running past the wrap when it ends below its start.
bool inWrappingRange(int value, int from, int to, int wrap) {
    // Checks that drawn times keep to a level's ranges and minute step and to the rules of its
    // lesson type. RandomTime is shared static state: init sets the level and starts with no
    // stored times, getRandomTime draws a time and stores it, and addTime stores a given one. The
    // first stored time is the target that later hours are compared with, so the order of these
    // calls matters. Seeding mv::Random makes the draws repeatable.
    if (from == 0 && to == 0) {
        // A range from 0 to 0 stands for the full circle, not for the single value 0.
        return value >= 0 && value < wrap;
    }
    // A range of 50 to 10 accepts 58 and 5 but not 30.
    return from <= to ? value >= from && value <= to : value >= from || value <= to;
}

TEST(RandomTime, MinuteRoundingTable) {
    struct Case {
        int from, to, step, drawn, minute;
    };
    // Halves round up, as 15 does to 20 with step 10. A result past the end falls back, so 58
    // gives 55 in 0 to 59, but 0 in 50 to 10, where the range runs on over the hour and a draw may
    // reach 69. The start of the range comes only from drawing it exactly: 2 gives 5 and 51 gives
    // 55, while 0 and 50 stay.
    const Case cases[] = {
        {0, 59, 5, 58, 55},  {0, 59, 5, 2, 5},    {0, 59, 5, 0, 0},    {0, 59, 5, 33, 35},
        {0, 59, 5, 54, 55},  {0, 59, 5, 32, 30},  {0, 59, 0, 37, 37},  {0, 59, 1, 37, 37},
        {50, 10, 5, 58, 0},  {50, 10, 5, 69, 10}, {50, 10, 5, 51, 55}, {50, 10, 5, 50, 50},
        {0, 59, 10, 15, 20}, {0, 0, 5, 57, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from << ".." << c.to << " step " << c.step << " drawn " << c.drawn);
        LevelDescription description = level(LevelType::TimePickDigital, 0, 23, c.from, c.to, c.step);
        RandomTime::init(&description);
        EXPECT_EQ(RandomTime::minuteFromDraw(c.drawn), c.minute);
    }
}

TEST(RandomTime, JustifyHourOnlyInFaceComparingLessons) {
    struct Case {
        LevelType type;
        int hour, justified;
    };
    const Case cases[] = {
        {LevelType::HourPickAnalog, 15, 3},  {LevelType::TimePickAnalog, 15, 3},
        {LevelType::TimePickAnalog, 14, 14}, {LevelType::HourPickDigital, 15, 15},
        {LevelType::TimeSetAnalog, 15, 15},
    };
    for (const Case& c : cases) {
        LevelDescription description = level(c.type, 0, 23, 0, 59, 0);
        // Also drops the target of the previous case. If 3:00 were still stored, the second case
        // would turn 15 into 3 before its own target is added.
        RandomTime::init(&description);
        int before = c.hour;
        RandomTime::justifyHour(before);
        EXPECT_EQ(before, c.hour) << "no target stored yet";
        // Fills the first slot and so becomes the target. An hour exactly 12 away from it, 15
        // against 3, is then replaced by the target's hour in the two analog pick lessons, while
        // 14 stays.
        RandomTime::addTime(3, 0);
        int hour = c.hour;
        RandomTime::justifyHour(hour);
        EXPECT_EQ(hour, c.justified) << static_cast<int>(c.type);
    }
}

TEST(RandomTime, SlotsKeepWhatWasStored) {
    LevelDescription description = level(LevelType::TimePickAnalog, 0, 23, 0, 59, 5);
    RandomTime::init(&description);
    mv::Random::seed(7);
    int hour = -1;
    int minute = -1;
    // The draw has already taken slot 0, so the addTime below puts the same time into slot 1 as a
    // duplicate.
    RandomTime::getRandomTime(hour, minute);
    RandomTime::addTime(hour, minute);
    // Starting from 0 shows that -1 is really written for an empty slot.
    int h = 0;
    int m = 0;
    RandomTime::getTimeAt(h, m, 1);
    EXPECT_EQ(std::make_pair(h, m), std::make_pair(hour, minute)) << "addTime stores without a check";
    RandomTime::getTimeAt(h, m, 2);
    EXPECT_EQ(std::make_pair(h, m), std::make_pair(-1, -1));
    RandomTime::clear();
    RandomTime::getTimeAt(h, m, 0);
    EXPECT_EQ(std::make_pair(h, m), std::make_pair(-1, -1));
}

// Five times per lesson, as the choice lessons draw them, over many seeds and levels.
TEST(RandomTime, LessonRulesHoldOverManySeededDraws) {
    // Each level must offer enough different times for all slots. The one with hour 8 and minutes
    // 50 to 10 in steps of 5 has just five, 50, 55, 0, 5 and 10, so its draws have to find every
    // one.
    const LevelDescription levels[] = {
        level(LevelType::HourPickAnalog, 0, 0, 0, 0, 0),
        level(LevelType::HourPickDigital, 20, 4, 0, 0, 0),
        level(LevelType::MinutePickAnalog, 0, 23, 0, 59, 5),
        level(LevelType::MinuteSetDigital, 8, 8, 50, 10, 5),
        level(LevelType::TimePickAnalog, 1, 12, 0, 59, 15),
        level(LevelType::TimePickAnalog, 0, 0, 0, 0, 0),
        level(LevelType::TimeSetAnalog, 20, 4, 50, 10, 1),
        level(LevelType::TimePickDigital, 9, 11, 0, 30, 10),
    };
    mv::setLogQuiet(true);
    for (LevelDescription description : levels) {
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "type " << static_cast<int>(description.type) << " seed " << seed);
            mv::Random::seed(seed);
            RandomTime::init(&description);
            std::set<std::pair<int, int>> seen;
            int targetHour = -1;
            for (int slot = 0; slot < RandomTime::kSlots; ++slot) {
                int hour = -1;
                int minute = -1;
                RandomTime::getRandomTime(hour, minute);
                // The insert reports false when the pair is already there, which stops the test at
                // the first repeated time.
                ASSERT_TRUE(seen.insert({hour, minute}).second) << hour << ":" << minute << " repeated";
                if (slot == 0) {
                    targetHour = hour;
                }
                // Steps of 0 and 1 both allow every minute, and using 1 also avoids a division by
                // zero below.
                int step = description.minuteStep < 2 ? 1 : description.minuteStep;
                EXPECT_EQ(minute % step, 0);
                EXPECT_TRUE(inWrappingRange(minute, description.minuteFrom, description.minuteTo, 60))
                    << minute;
                int type = static_cast<int>(description.type);
                // The tens digit of the type groups the lessons: in the group of 1 the minute
                // stays 0, and in the group of 2 every draw keeps the target's hour.
                if (type / 10 == 1) {
                    EXPECT_EQ(minute, 0);
                }
                if (type / 10 == 2) {
                    EXPECT_EQ(hour, targetHour);
                }
                bool justified = description.type == LevelType::HourPickAnalog ||
                                 description.type == LevelType::TimePickAnalog;
                if (justified) {
                    // Hours 12 apart look the same on an analog face, so such a pair would give
                    // two equal pictures.
                    EXPECT_NE(std::abs(hour - targetHour), 12) << hour << " twins " << targetHour;
                }
                EXPECT_TRUE(inWrappingRange(hour, description.hourFrom, description.hourTo, 24)) << hour;
            }
        }
    }
}

TEST(RandomTime, LevelWithTooFewTimesStillOpens) {
    // One hour and the minute fixed at 0: only one time exists, yet the second draw must come back.
    LevelDescription description = level(LevelType::HourPickAnalog, 5, 5, 0, 0, 0);
    // These numbers serve only to be found again in the log message.
    description.block = 2;
    description.level = 7;
    RandomTime::init(&description);
    int hour = -1;
    int minute = -1;
    RandomTime::getRandomTime(hour, minute);
    // Capturing starts after the first draw, so the message has to come from the second, which
    // finds 5:00 already taken and returns it all the same.
    testing::internal::CaptureStderr();
    RandomTime::getRandomTime(hour, minute);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::make_pair(hour, minute), std::make_pair(5, 0));
    EXPECT_NE(log.find("level 7 of block 2"), std::string::npos) << log;
}

TEST(RandomTime, TwelveHourTwinOfTheTargetIsRejectedAsARepeat) {
    // Only 3 and 15 can be drawn: 15 turns into the target's 3, and 3:00 is taken.
    LevelDescription description = level(LevelType::HourPickAnalog, 3, 15, 0, 0, 0);
    RandomTime::init(&description);
    RandomTime::addTime(3, 0);
    mv::setLogQuiet(true);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        mv::Random::seed(seed);
        // Empties the slots so that 3:00 goes back into the first one as the target and the
        // previous seed's draw does not count as taken.
        RandomTime::clear();
        RandomTime::addTime(3, 0);
        int hour = -1;
        int minute = -1;
        RandomTime::getRandomTime(hour, minute);
        // A draw of 15 would be turned into 3 and, with the minute fixed at 0, repeat the target,
        // so neither may come out. The hours between 3 and 15 pass unchanged.
        EXPECT_NE(hour, 15) << "seed " << seed;
        EXPECT_NE(std::make_pair(hour, minute), std::make_pair(3, 0)) << "seed " << seed;
    }
}

}  // namespace
