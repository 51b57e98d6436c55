// The characters shown, gathered from the tables that hold the game's words.
#include "state/ShownGlyphs.h"

#include <set>
#include <string_view>

#include "engine/Assert.h"
#include "state/Languages.h"
#include "state/Texts.h"

// Decodes UTF-8 text into code points and gathers the distinct ones that the game's tables use.
// shownGlyphs walks the text table and then the language table, and addCharacters decodes each
// string with charactersOf into one shared set. The set drops repeats and keeps the order, so the
// result is sorted however the tables are arranged.
std::u32string charactersOf(std::string_view utf8) {
    std::u32string characters;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        MV_ASSERT(lead < 0x80 || lead >= 0xC0, "the game's texts are UTF-8");
        MV_ASSERT(i + length <= utf8.size(), "the game's texts are UTF-8");
        // The mask keeps the lead byte's payload bits, and each later byte adds six more. For 0xC3
        // 0xA9 the length is 2, the mask 0x1F leaves 3, and 3 * 64 + 0x29 gives 233, which is
        // U+00E9.
        char32_t character = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            character = (character << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        if (character >= U' ') {
            characters += character;
        }
        i += length;
    }
    return characters;
}

namespace {

void addCharacters(std::string_view utf8, std::set<char32_t>& characters) {
    for (char32_t character : charactersOf(utf8)) {
        characters.insert(character);
    }
}

}  // namespace

std::u32string shownGlyphs() {
    std::set<char32_t> characters;
    for (const TextEntry& entry : textTable()) {
        for (const LanguageText& text : entry.texts) {
            addCharacters(text.text, characters);
        }
    }
    for (const LanguageRow& row : languageTable()) {
        addCharacters(row.name, characters);
        addCharacters(row.anotherCopy, characters);
        for (const PageText& text : row.page) {
            addCharacters(text.text, characters);
        }
    }
    addCharacters("0123456789", characters);
    addCharacters(kPlusSign, characters);
    addCharacters(kMinusSign, characters);
    return {characters.begin(), characters.end()};
}
