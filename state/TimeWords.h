// The time in words, as a child hears it at home and at school: "half past three", "четверть
// четвёртого", or as a digital clock is read out, "three fifteen". Platform-free, so that the lesson, free
// play, the voice and the `timewords` tool say the same.
#pragma once

#include <string>
#include <vector>

enum class TimeStyle {
    Clock,    // how an analog clock is read: "quarter to four"
    Digital,  // how the digits are read: "three forty-five"
};

// The case a phrase takes where the sentence around it governs it ("показывают половину четвёртого").
enum class WordCase { Nominative, Accusative };

// A time in words as the pieces it is spoken in: joined with spaces they are the phrase. A piece ends
// where the voice may join two recordings (between the minutes and the hour), so that the few hundred
// pieces of a language make all of its phrases.
struct TimePhrase {
    std::vector<std::string> parts;

    [[nodiscard]] std::string text() const;
};

// One language's rules for hour 0..23 and minute 0..59.
using TimeWordsRule = TimePhrase (*)(int hour, int minute, TimeStyle style, WordCase wordCase);

// English has no case to mind: both cases give the same words.
TimePhrase englishTimeWords(int hour, int minute, TimeStyle style, WordCase wordCase);
TimePhrase russianTimeWords(int hour, int minute, TimeStyle style, WordCase wordCase);

// The rules of the language code ("ru"; every other code has the English ones).
TimeWordsRule timeWordsRule(const std::string& languageCode);

// The time h:m in words; an hour or minute out of range is a programming error.
TimePhrase timeInWords(int hour, int minute, const std::string& languageCode, TimeStyle style,
                       WordCase wordCase = WordCase::Nominative);
