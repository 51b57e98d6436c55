// A language code that the game's language table lacks, for the tests of the English fallback: the
// first two-letter code from "aa" on that no row has, so that a language added to the table never
// becomes the example of one the game does not speak.
#pragma once

#include <string>
#include <string_view>

#include "state/Languages.h"

inline std::string unspokenLanguage() {
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) {
            std::string code{first, second};
            if (std::string_view(languageFor(code).code) != code) {
                return code;
            }
        }
    }
    return "";  // a table of every two-letter code: the empty code names no language either
}
