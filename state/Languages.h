// The languages the game speaks, one row each, made at build time from state/languages.json, which
// also gives the web page its texts: the store's texts, the box of a second copy and the page's
// messages all come from this one table.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// What the web page writes itself, before the game draws and beside it.
struct PageTexts {
    const char* loading;           // the loading sign's words
    const char* elsewhere;         // the game is open in another window or tab
    const char* cannotStart;       // the game cannot start in this browser
    const char* notKept;           // the browser keeps no progress
    const char* notLoaded;         // the stored progress could not be opened at this start
    const char* notKeptThisVisit;  // not even the first save was kept: nothing is this visit
    const char* notSavedNow;       // a save was refused; the next one tries again
};

struct LanguageRow {
    const char* code;         // ISO 639-1, lower case, as mv::Language::device gives it
    const char* name;         // in the language itself
    std::size_t textsColumn;  // its column of textTable()
    const char* anotherCopy;  // what the box says when the game is started while another copy plays
    PageTexts page;
};

// English first.
[[nodiscard]] std::span<const LanguageRow> languageTable();
// The row of `code`; English for a language the game does not speak.
[[nodiscard]] const LanguageRow& languageFor(std::string_view code);
