// The spoken phrases in every language, and how a time takes its place in one.
#include "state/SpokenTexts.h"

#include <optional>
#include <stdexcept>

#include "state/FilledText.h"
#include "state/Languages.h"

namespace {

// Holds the spoken phrases as a table and turns one, found by key and language, into either a
// written sentence or the list of pieces to speak. Both routes find their text through entry and
// textIn. spokenSentence leaves the filling to filledText, while spokenParts cuts the text at its
// time mark and puts the pieces from spokenTimeWords between the two halves.
constexpr const char* kTimePlace = "{time}";
constexpr const char* kAccusativePlace = "{time:accusative}";

// Scans the table from the start and returns a reference into it, which stays valid because the
// table is a function-local static. The throw here is what callers of the public functions see for
// an unknown key.
const SpokenText& entry(const std::string& key) {
    for (const SpokenText& text : spokenTextTable()) {
        if (text.key == key) {
            return text;
        }
    }
    throw std::out_of_range("no spoken text " + key);
}

const std::string& textIn(const SpokenText& text, const std::string& languageCode) {
    return textInLanguage(text.texts, languageFor(languageCode).code, text.key);
}

// Only plain spaces are cut; a no-break space or a line break stays. The npos check must come
// first, since substr would throw on that position for a text that is empty or all spaces.
std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Drops a piece that is empty after trimming, so a phrase that starts or ends with the time yields
// no blank piece.
void addPart(std::vector<std::string>& parts, const std::string& text) {
    if (std::string part = trimmed(text); !part.empty()) {
        parts.push_back(part);
    }
}

}  // namespace

const std::vector<SpokenText>& spokenTextTable() {
    // A language added to the language table adds its text to every entry.
    static const std::vector<SpokenText> table = {
        // The time alone, as free play says what its clocks show.
        {"Time.Alone", {{"en", "{time}"}, {"ru", "{time}"}}},
        {"Lesson.FindClock",
         {{"en", "Find the clock that shows {time}"},
          {"ru", "Найди часы, которые показывают {time:accusative}"}}},
        {"Lesson.SetClock", {{"en", "Set the clock to {time}"}, {"ru", "Покажи на часах {time:accusative}"}}},
        {"Lesson.ClockShows",
         {{"en", "That clock shows {time}"}, {"ru", "Эти часы показывают {time:accusative}"}}},
        {"Lesson.RightAnswer", {{"en", "The right answer is {time}"}, {"ru", "Правильный ответ: {time}"}}},
        {"Lesson.ShortHand",
         {{"en", "The short hand shows the hours"}, {"ru", "Короткая стрелка показывает часы"}}},
        {"Praise.WellDone", {{"en", "Well done!"}, {"ru", "Молодец!"}}},
        {"Praise.ThatsRight", {{"en", "That's right!"}, {"ru", "Правильно!"}}},
        {"Praise.Great", {{"en", "Great!"}, {"ru", "Отлично!"}}},
        {"TryAgain.TryAgain", {{"en", "Try again."}, {"ru", "Попробуй ещё раз."}}},
        {"TryAgain.LookAgain", {{"en", "Look again."}, {"ru", "Посмотри ещё раз."}}},
        {"TryAgain.AnotherGo", {{"en", "Have another go."}, {"ru", "Давай ещё раз."}}},
        // The menus' choices, by the keys of the texts they show.
        {"Hour", {{"en", "Hours"}, {"ru", "Часы"}}},
        {"Minute", {{"en", "Minutes"}, {"ru", "Минуты"}}},
        {"Time", {{"en", "Time"}, {"ru", "Время"}}},
        {"Play", {{"en", "Free play"}, {"ru", "Свободная игра"}}},
        {"Statistics", {{"en", "Statistics"}, {"ru", "Журнал"}}},
    };
    return table;
}

TimePhrase spokenTimeWords(const SpokenTime& time, const std::string& languageCode, WordCase wordCase) {
    TimePhrase phrase = timeInWords(time.hour, time.minute, languageCode, time.style, wordCase);
    if (!time.dayPart) {
        return phrase;
    }
    // The part of the day goes into both the text and the parts, so the whole phrase and its
    // spoken pieces stay in step. When dayPartWords has nothing to give, the phrase is returned as
    // it was.
    if (std::optional<std::string> dayPart = dayPartWords(time.hour, languageCode, time.style)) {
        phrase.text += " " + *dayPart;
        phrase.parts.push_back(*dayPart);
    }
    return phrase;
}

// Looks only at the entry's first text, and only for the plain mark. "{time:accusative}" does not
// contain "{time}", so the first text of an entry that takes a time must use the plain form, as
// the English ones do.
bool spokenTextTakesTime(const std::string& key) {
    // Every language gives the time a place, or none does.
    return entry(key).texts.front().text.find(kTimePlace) != std::string::npos;
}

std::string spokenSentence(const std::string& key, const std::string& languageCode, const SpokenTime& time) {
    return filledText(textIn(entry(key), languageCode), {.time = time}, languageCode);
}

std::vector<std::string> spokenParts(const std::string& key, const std::string& languageCode,
                                     const SpokenTime& time) {
    const std::string& text = textIn(entry(key), languageCode);
    WordCase wordCase = WordCase::Accusative;
    // The accusative mark is tried first, and the case falls back to nominative when only the
    // plain mark can be there. The length has to follow the mark found, 17 or 6 characters, or the
    // tail would start in the wrong place.
    std::size_t place = text.find(kAccusativePlace);
    std::size_t placeLength = std::string(kAccusativePlace).size();
    if (place == std::string::npos) {
        wordCase = WordCase::Nominative;
        place = text.find(kTimePlace);
        placeLength = std::string(kTimePlace).size();
    }
    std::vector<std::string> parts;
    if (place == std::string::npos) {
        addPart(parts, text);
        return parts;
    }
    // In "Set the clock to {time}" the mark is at 17, so the first piece is "Set the clock to",
    // and the tail from 23 is empty and adds nothing.
    addPart(parts, text.substr(0, place));
    // The loop's range is a member of the returned phrase, which keeps that temporary alive until
    // the loop ends, so its strings can be moved out.
    for (std::string& part : spokenTimeWords(time, languageCode, wordCase).parts) {
        parts.push_back(std::move(part));
    }
    addPart(parts, text.substr(place + placeLength));
    return parts;
}
