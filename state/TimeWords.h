// The time in words, as a child hears it at home and at school: "half past three", "четверть
// четвёртого", or as a digital clock is read out, "three fifteen". Platform-free, so that the lesson, free
// play, the voice and the `timewords` tool say the same.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class TimeStyle {
    Clock,    // how an analog clock is read: "quarter to four"
    Digital,  // how the digits are read: "three forty-five"
};

// The case a phrase takes where the sentence around it governs it ("показывают половину четвёртого").
enum class WordCase { Nominative, Accusative };

// A time in words, written and as the pieces it is spoken in. A piece ends where the voice joins two
// recordings (between the minutes and the hour, between a number and its noun, between the tens and the
// units of a number), so that a few hundred recordings of a language make all of its phrases; joined with
// spaces the pieces are the words of the text ("forty-two" is spoken as "forty" and "two").
struct TimePhrase {
    std::string text;
    std::vector<std::string> parts;

    // The phrase whose text is its pieces joined with spaces.
    static TimePhrase ofParts(std::vector<std::string> parts);
};

// One language's rules for hour 0..23 and minute 0..59.
using TimeWordsRule = TimePhrase (*)(int hour, int minute, TimeStyle style, WordCase wordCase);

// One language's words for the part of the day of hour 0..23, as they follow a time read in `style`
// ("in the evening", "вечера"); null where the words of that style already tell the half of the day.
using DayPartRule = const char* (*)(int hour, TimeStyle style);

// English has no case to mind: both cases give the same words.
TimePhrase englishTimeWords(int hour, int minute, TimeStyle style, WordCase wordCase);
TimePhrase russianTimeWords(int hour, int minute, TimeStyle style, WordCase wordCase);
// Each language's parts keep to the sky the game shows at their hours: night (a night sky) ends at 5:00,
// when the dawn begins, and no part named for the night lies in the daylight.
const char* englishDayPart(int hour, TimeStyle style);
const char* russianDayPart(int hour, TimeStyle style);

// The time h:m in words; an hour or minute out of range is a programming error.
TimePhrase timeInWords(int hour, int minute, const std::string& languageCode, TimeStyle style,
                       WordCase wordCase = WordCase::Nominative);

// The part of the day at `hour` in the words that follow a time read in `style` ("six o'clock in the
// evening", "шесть часов вечера"), which a twelve-hour reading needs where the half of the day matters;
// none where the style's words tell it themselves (Russian digits count 24 hours). An hour out of range is
// a programming error.
std::optional<std::string> dayPartWords(int hour, const std::string& languageCode, TimeStyle style);
