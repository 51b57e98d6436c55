// The language table: each row found by its code, English for a language the game does not speak, and
// every sentence there for the box and the page.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "state/Languages.h"
#include "state/ShownGlyphs.h"
#include "support/UnspokenLanguage.h"

TEST(LanguagesTest, EachCodeFindsItsRowAndEveryOtherCodeEnglish) {
    ASSERT_FALSE(languageTable().empty());
    EXPECT_STREQ(languageTable()[0].code, "en");
    for (const LanguageRow& row : languageTable()) {
        EXPECT_EQ(&languageFor(row.code), &row) << row.code;
        EXPECT_TRUE(speaksLanguage(row.code)) << row.code;
    }
    for (const std::string& code :
         {unspokenLanguage(), std::string(), std::string("EN"), std::string("russian")}) {
        EXPECT_STREQ(languageFor(code).code, "en") << '"' << code << '"';
        EXPECT_FALSE(speaksLanguage(code)) << '"' << code << '"';
    }
}

// The box names no folder (its log line does), and the page has a word for each of its moments.
TEST(LanguagesTest, EveryRowHasItsSentences) {
    for (const LanguageRow& row : languageTable()) {
        SCOPED_TRACE(row.code);
        for (const char* text : {row.name, row.anotherCopy}) {
            EXPECT_FALSE(std::string_view(text).empty());
        }
        ASSERT_EQ(row.page.size(), languageTable()[0].page.size());
        for (std::size_t i = 0; i < row.page.size(); ++i) {
            EXPECT_STREQ(row.page[i].key, languageTable()[0].page[i].key);
            EXPECT_FALSE(std::string_view(row.page[i].text).empty()) << row.page[i].key;
        }
        EXPECT_EQ(std::string_view(row.anotherCopy).find('/'), std::string_view::npos) << row.anotherCopy;
    }
    EXPECT_EQ(std::string_view(languageFor("ru").anotherCopy).rfind("Мирвалдекс уже открыт.\n", 0), 0U);
}

// What the font must have: the texts' letters in each language, the no-break space of the Russian
// "Hour", the page's letters, digits and the clock's true minus sign; no line break, each once, sorted.
TEST(ShownGlyphsTest, EveryCharacterOfEveryLanguageOnceAndNoLineBreak) {
    const std::u32string glyphs = shownGlyphs();
    for (char32_t needed :
         {U'W', U'Ж', U'Ы', U'ё', U'\u00A0', U'\'', U'0', U'9', U'+', U'\u2212', U'!', U'?'}) {
        EXPECT_NE(glyphs.find(needed), std::u32string::npos)
            << "U+" << std::hex << static_cast<unsigned>(needed);
    }
    EXPECT_EQ(glyphs.find(U'\n'), std::u32string::npos);
    EXPECT_EQ(glyphs.find(U'-'), std::u32string::npos) << "no text shows a hyphen";
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_LT(glyphs[i - 1], glyphs[i]);
    }
}
