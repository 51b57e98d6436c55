// The choice of a language's rules, and what every language's phrase shares.
#include "state/TimeWords.h"

#include "engine/Assert.h"
#include "state/Languages.h"

// Joins spoken pieces into one phrase and passes a time on to the rules in its language's table
// row; the range checks stand here, since the rules index their word arrays by hour and minute
// unchecked.
TimePhrase TimePhrase::ofParts(std::vector<std::string> parts) {
    TimePhrase phrase;
    for (const std::string& part : parts) {
        phrase.text += phrase.text.empty() ? part : " " + part;
    }
    phrase.parts = std::move(parts);
    return phrase;
}

TimePhrase timeInWords(int hour, int minute, const std::string& languageCode, TimeStyle style,
                       WordCase wordCase) {
    MV_ASSERT(hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59, "a time outside 0:00..23:59");
    return languageFor(languageCode).timeWords(hour, minute, style, wordCase);
}

std::optional<std::string> dayPartWords(int hour, const std::string& languageCode, TimeStyle style) {
    MV_ASSERT(hour >= 0 && hour <= 23, "an hour outside 0..23");
    // A null from the rule, as Russian gives for digits, becomes an empty optional.
    if (const char* words = languageFor(languageCode).dayPart(hour, style)) {
        return words;
    }
    return std::nullopt;
}
