// What the game says aloud, in each language of the language table: the lessons' instructions, praise and
// "try again", the names of the menus' choices. A text with "{time}" has the time in words put in its place,
// in the accusative where it reads "{time:accusative}"; the part of the day that may follow it does not
// change with the case ("шесть часов вечера").
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/LanguageTexts.h"
#include "state/TimeWords.h"

struct SpokenText {
    std::string key;
    LanguageTexts texts;
};

// A time to put into a text, and how it is read.
struct SpokenTime {
    int hour = 0;
    int minute = 0;
    TimeStyle style = TimeStyle::Clock;
    // Followed by the part of the day where the style's words leave the half of the day open ("six
    // o'clock in the evening"), for an answer that turns on it.
    bool dayPart = false;
};

// The time in words as it takes its place in a text, with the part of the day where `time` asks for it.
[[nodiscard]] TimePhrase spokenTimeWords(const SpokenTime& time, const std::string& languageCode,
                                         WordCase wordCase = WordCase::Nominative);

namespace spoken {
// The praise of a right answer and the "try again" of a wrong one, varied among these.
inline constexpr std::array<const char*, 3> kPraise = {"Praise.WellDone", "Praise.ThatsRight",
                                                       "Praise.Great"};
inline constexpr std::array<const char*, 3> kTryAgain = {"TryAgain.TryAgain", "TryAgain.LookAgain",
                                                         "TryAgain.AnotherGo"};
}  // namespace spoken

const std::vector<SpokenText>& spokenTextTable();

// True when the text of `key` has a place for a time. A key the table lacks fails with std::out_of_range.
[[nodiscard]] bool spokenTextTakesTime(const std::string& key);

// The text of `key` in the language as it is written, the time in its place in words, for what reads it
// out instead of the voice (a screen reader). A key the table lacks fails with std::out_of_range.
[[nodiscard]] std::string spokenSentence(const std::string& key, const std::string& languageCode,
                                         const SpokenTime& time = {});

// The phrase of `key` in the language as the pieces it is spoken in: the text before the time, the
// time's own parts, the text after it. `time` is ignored by a text without a place for one. A key the
// table lacks fails with std::out_of_range.
[[nodiscard]] std::vector<std::string> spokenParts(const std::string& key, const std::string& languageCode,
                                                   const SpokenTime& time = {});
