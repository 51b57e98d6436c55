// The table of the game's texts by key, each in every language of the language table.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/LanguageTexts.h"

struct TextEntry {
    std::string key;
    LanguageTexts texts;
};

const std::vector<TextEntry>& textTable();

// The signs on the digital clock's buttons, alike in every language. The minus sign (U+2212), not the
// hyphen: the font draws it on the plus sign's centre line, as long and as thick as its bar, where a
// hyphen sits low and short.
inline constexpr const char* kPlusSign = "+";
inline constexpr const char* kMinusSign = "\u2212";
