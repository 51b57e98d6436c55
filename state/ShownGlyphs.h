// Every character the game and its web page can show, for the font's check and for cutting the font to
// what the game needs.
#pragma once

#include <string>
#include <string_view>

// Sorted, each once: the characters of every text of every language (the texts table, the language
// table's names and sentences, the web page's messages), the digits of the clocks, level numbers and
// star counts, and the digital clock's signs. Line breaks are not drawn and are left out.
[[nodiscard]] std::u32string shownGlyphs();

// The characters of the UTF-8 text `utf8` from the space on, in their order: line breaks are left out.
[[nodiscard]] std::u32string charactersOf(std::string_view utf8);
