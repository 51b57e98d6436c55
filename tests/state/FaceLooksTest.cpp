// The face looks' table: numbered from 0 without a gap, and the eight looks of the game's design with
// the numbers and marks each shows.
#include <gtest/gtest.h>

#include <vector>

#include "state/ClockBodyView.h"

namespace {

std::vector<int> hourNumbersOf(const FaceLook& look) {
    std::vector<int> numbers;
    for (int number = 1; number <= 12; ++number) {
        if (look.showsHourNumber(number)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

}  // namespace

TEST(FaceLooksTest, NumberedFromZeroWithoutAGap) {
    for (std::size_t i = 0; i < faceLooks().size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(faceLooks()[i].view), i);
        EXPECT_TRUE(isFaceLook(static_cast<int>(i)));
        EXPECT_EQ(&faceLook(faceLooks()[i].view), &faceLooks()[i]);
    }
    EXPECT_FALSE(isFaceLook(-1));
    EXPECT_FALSE(isFaceLook(static_cast<int>(faceLooks().size())));
}

// A small face's larger minute numbers keep only the quarters where every hour number shows.
TEST(FaceLooksTest, TheEightLooksOfTheDesignFromEveryNumberToNone) {
    struct Look {
        ClockBodyView view;
        std::vector<int> hourNumbers;
        bool minuteNumbers;  // all twelve, or spots at all twelve places
        FacePlaces smallFaceMinuteNumbers;
    };
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<int> quarters = {3, 6, 9, 12};
    const FacePlaces atQuarters = facePlaces({3, 6, 9, 12});
    const Look looks[] = {
        {ClockBodyView::AllHoursMinuteNumbers, all, true, atQuarters},
        {ClockBodyView::AllHoursSpots, all, false, kNoPlace},
        {ClockBodyView::QuarterHoursMinuteNumbers, quarters, true, kEveryPlace},
        {ClockBodyView::QuarterHoursSpots, quarters, false, kNoPlace},
        {ClockBodyView::TwelveSpots, {12}, false, kNoPlace},
        {ClockBodyView::TwelveMinuteNumbers, {12}, true, kEveryPlace},
        {ClockBodyView::NoHoursMinuteNumbers, {}, true, kEveryPlace},
        {ClockBodyView::NoHoursSpots, {}, false, kNoPlace},
    };
    int previousDifficulty = -1;
    for (const Look& expected : looks) {
        SCOPED_TRACE(static_cast<int>(expected.view));
        const FaceLook& look = faceLook(expected.view);
        EXPECT_EQ(hourNumbersOf(look), expected.hourNumbers);
        EXPECT_EQ(look.minuteNumbers, expected.minuteNumbers ? kEveryPlace : kNoPlace);
        EXPECT_EQ(look.smallFaceMinuteNumbers, expected.smallFaceMinuteNumbers);
        EXPECT_GT(look.difficulty, previousDifficulty) << "each harder to read than the one before";
        previousDifficulty = look.difficulty;
    }
}
