// A text in each language of the language table, every one beside the code of its language, so that
// no text's language hangs on its place in a list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LanguageText {
    const char* language;  // a code of the language table
    std::string text;
};

using LanguageTexts = std::vector<LanguageText>;

// The text in the language `code`; fails with std::out_of_range, naming the code and `key`, when `texts`
// has none in it.
[[nodiscard]] const std::string& textInLanguage(const LanguageTexts& texts, std::string_view code,
                                                const std::string& key);
