// Every character the game and its web page can show, for the font's check and for cutting the font to
// what the game needs.
#pragma once

#include <string>

// Sorted, each once: the characters of every text of every language (the texts table, the language
// table's names and sentences, the web page's messages), the digits of the clocks, level numbers and
// star counts, and the digital clock's signs. Line breaks are not drawn and are left out.
[[nodiscard]] std::u32string shownGlyphs();
