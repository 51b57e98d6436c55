// Finding a text's language by its code.
#include "state/LanguageTexts.h"

#include <stdexcept>

// Returns a reference into `texts` for the first entry whose code matches exactly, so the list
// must outlive the result.
const std::string& textInLanguage(const LanguageTexts& texts, std::string_view code, const std::string& key) {
    for (const LanguageText& text : texts) {
        if (code == text.language) {
            return text.text;
        }
    }
    throw std::out_of_range("the text " + key + " has none in the language " + std::string(code));
}
