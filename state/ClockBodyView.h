// The looks of the analog clock's face, and the one table that says what each shows: which hour
// numbers, and at each five-minute place its minute number or a spot, on a face of full size and on a
// small one. The 48 small ticks between the five-minute places are on every face. A look is added here,
// with its row; nothing else counts them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

// Stored in level records as its number.
enum class ClockBodyView : std::int32_t {
    AllHoursMinuteNumbers = 0,
    AllHoursSpots = 1,
    QuarterHoursMinuteNumbers = 2,
    QuarterHoursSpots = 3,
    TwelveSpots = 4,
    TwelveMinuteNumbers = 5,
    NoHoursMinuteNumbers = 6,
    NoHoursSpots = 7,
};

// A set of the face's twelve places, each named by the hour number that stands there (1..12): bit n - 1
// for the place of n. The minute number at the place of n is 5 n (0 at 12).
using FacePlaces = std::uint16_t;

[[nodiscard]] constexpr FacePlaces facePlaces(std::initializer_list<int> hourNumbers) {
    FacePlaces places = 0;
    for (int number : hourNumbers) {
        places = static_cast<FacePlaces>(places | 1u << (number - 1));
    }
    return places;
}

inline constexpr FacePlaces kEveryPlace = 0x0FFF;
inline constexpr FacePlaces kNoPlace = 0;

struct FaceLook {
    ClockBodyView view;
    FacePlaces hourNumbers;    // the places whose hour number shows
    FacePlaces minuteNumbers;  // the places whose minute number shows; a spot marks each of the others
    // The same on a small face, whose minute numbers are drawn larger so that a child can still read
    // them: where they would crowd the hour numbers, fewer of them show.
    FacePlaces smallFaceMinuteNumbers;
    int difficulty;  // its rank in reading, 0 for the easiest; levels go up it, never down

    [[nodiscard]] bool showsHourNumber(int number) const { return (hourNumbers >> (number - 1) & 1u) != 0; }
    [[nodiscard]] bool showsMinuteNumber(int hourNumber, bool smallFace = false) const {
        return ((smallFace ? smallFaceMinuteNumbers : minuteNumbers) >> (hourNumber - 1) & 1u) != 0;
    }
};

// Every look, in the order of their numbers, which run from 0 without a gap.
[[nodiscard]] std::span<const FaceLook> faceLooks();
// True for a number that some look has: what a level record may hold.
[[nodiscard]] bool isFaceLook(int number);
// The row of a look; `view` must be one (isFaceLook).
[[nodiscard]] const FaceLook& faceLook(ClockBodyView view);
