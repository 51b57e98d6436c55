// English: "quarter past three", "twenty-five to four", "one minute past twelve"; read from the digits,
// "three oh five", "seven forty-two".
#include <array>
#include <string>
#include <vector>

#include "state/TimeWords.h"

namespace {

constexpr std::array<const char*, 20> kUnits = {"",        "one",     "two",       "three",    "four",
                                                "five",    "six",     "seven",     "eight",    "nine",
                                                "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 4> kTens = {"twenty", "thirty", "forty", "fifty"};

// 1..59, hyphenated: "twenty-five".
std::string number(int n) {
    if (n < 20) {
        return kUnits[static_cast<std::size_t>(n)];
    }
    std::string tens = kTens[static_cast<std::size_t>(n / 10 - 2)];
    return n % 10 == 0 ? tens : tens + "-" + kUnits[static_cast<std::size_t>(n % 10)];
}

// The hour on a twelve-hour face: 0 and 12 are twelve, 13 is one.
int faceHour(int hour) {
    int h = hour % 12;
    return h == 0 ? 12 : h;
}

std::string oClock(int hour) {
    return number(faceHour(hour)) + " o'clock";
}

// "twenty-five past", "quarter past", "one minute to": the minutes that a number is spoken apart from
// are said as the number and "minutes past" or "minutes to".
std::vector<std::string> minutesFrom(int minutes, const char* relation) {
    if (minutes == 15) {
        return {std::string("quarter ") + relation};
    }
    if (minutes % 5 == 0) {
        return {number(minutes) + " " + relation};
    }
    return {number(minutes), (minutes == 1 ? "minute " : "minutes ") + std::string(relation)};
}

TimePhrase withHour(std::vector<std::string> parts, int hour) {
    parts.push_back(number(faceHour(hour)));
    return TimePhrase::ofParts(std::move(parts));
}

TimePhrase clockWords(int hour, int minute) {
    if (minute == 0) {
        return TimePhrase::ofParts({oClock(hour)});
    }
    if (minute == 30) {
        return withHour({"half past"}, hour);
    }
    if (minute < 30) {
        return withHour(minutesFrom(minute, "past"), hour);
    }
    return withHour(minutesFrom(60 - minute, "to"), hour + 1);
}

TimePhrase digitalWords(int hour, int minute) {
    std::string hours = number(faceHour(hour));
    if (minute == 0) {
        return TimePhrase::ofParts({oClock(hour)});
    }
    if (minute < 10) {
        return TimePhrase::ofParts({hours, "oh " + number(minute)});
    }
    if (minute < 20 || minute % 10 == 0) {
        return TimePhrase::ofParts({hours, number(minute)});
    }
    // "forty-two" is spoken as the tens and the units the hours already have.
    return {hours + " " + number(minute), {hours, number(minute - minute % 10), number(minute % 10)}};
}

}  // namespace

TimePhrase englishTimeWords(int hour, int minute, TimeStyle style, WordCase /*English has no cases*/) {
    return style == TimeStyle::Clock ? clockWords(hour, minute) : digitalWords(hour, minute);
}

const char* englishDayPart(int hour, TimeStyle /*both styles count twelve hours*/) {
    // The evening takes in the dusk and its first hours of dark; from nine it is the night.
    if (hour < 5) {
        return "at night";
    }
    if (hour < 12) {
        return "in the morning";
    }
    if (hour < 17) {
        return "in the afternoon";
    }
    return hour < 21 ? "in the evening" : "at night";
}
