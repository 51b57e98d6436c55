// The languages the game speaks, one row each, made at build time from state/languages.json, which
// also gives the web page its texts: the store's texts, the box of a second copy and the page's
// messages all come from this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "state/TimeWords.h"

// One text the web page writes itself, before the game draws and beside it, under the name its script
// knows it by.
struct PageText {
    const char* key;
    const char* text;
};

struct LanguageRow {
    const char* code;                // ISO 639-1, lower case, as mv::Language::device gives it
    const char* name;                // in the language itself
    TimeWordsRule timeWords;         // how its words tell the time
    DayPartRule dayPart;             // the part of the day that follows a time where it matters
    bool voiced;                     // it has recordings; without, the game plays in it without the voice
    const char* anotherCopy;         // what the box says when the game is started while another copy plays
    std::span<const PageText> page;  // the same keys in every row
};

// The default (English) first.
[[nodiscard]] std::span<const LanguageRow> languageTable();
// The row of `code`; the first row for a language the game does not speak.
[[nodiscard]] const LanguageRow& languageFor(std::string_view code);
// True when `code` is the code of a row.
[[nodiscard]] bool speaksLanguage(std::string_view code);
// The codes with their names, as a command line's help lists them, e.g. "en (English), ru (Русский)".
[[nodiscard]] std::string spokenLanguages();
