// The English and Russian texts, byte for byte, how the language is chosen, and a text for every key in
// every language of the language table, each in its own language's letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "state/DataHolder.h"
#include "state/Languages.h"
#include "state/ShownGlyphs.h"
#include "state/SpokenTexts.h"
#include "state/Texts.h"
#include "support/TempFolder.h"
#include "support/UnspokenLanguage.h"

namespace {

// Checks the store's texts in two languages against a fixed list of keys. Each test gets a new
// store over an empty temporary folder, calls initStrings with a language code and compares what
// getStrVal returns with one column of kTexts. No saved state is loaded for this.
struct Text {
    const char* key;
    const char* english;
    const char* russian;
};

// The Russian texts as bytes, so that an editor's idea of the encoding cannot hide a change.
const Text kTexts[] = {
    {"Mirvaldex", "Mirvaldex",
     "\xD0\x9C\xD0\x98\xD0\xA0\xD0\x92\xD0\x90\xD0\x9B\xD0\x94\xD0\x95\xD0\x9A\xD0\xA1"},
    {"Play", "FREE PLAY", "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90\xD0\xA2\xD0\xAC"},
    {"Hour", "HOURS", "\xC2\xA0\xD0\xA7\xD0\x90\xD0\xA1\xD0\xAB"},
    {"Minute", "MINUTES", "\xD0\x9C\xD0\x98\xD0\x9D\xD0\xA3\xD0\xA2\xD0\xAB"},
    {"Time", "TIME", "\xD0\x92\xD0\xA0\xD0\x95\xD0\x9C\xD0\xAF"},
    {"Statistics", "STATISTICS", "\xD0\x96\xD0\xA3\xD0\xA0\xD0\x9D\xD0\x90\xD0\x9B"},
    {"Wipe", "WIPE", "\xD0\xA1\xD0\xA2\xD0\x95\xD0\xA0\xD0\x95\xD0\xA2\xD0\xAC"},
    {"ConfirmWipe", "ATTENTION!\nAll stars will be gone and levels will be locked again! Wipe?",
     "\xD0\x92\xD0\x9D\xD0\x98\xD0\x9C\xD0\x90\xD0\x9D\xD0\x98\xD0\x95!\n\xD0\x92\xD1\x81\xD0\xB5 "
     "\xD0\xB7\xD0\xB2\xD1\x91\xD0\xB7\xD0\xB4\xD1\x8B "
     "\xD0\xB8\xD1\x81\xD1\x87\xD0\xB5\xD0\xB7\xD0\xBD\xD1\x83\xD1\x82 \xD0\xB8 "
     "\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8 \xD0\xB1\xD1\x83\xD0\xB4\xD1\x83\xD1\x82 "
     "\xD1\x81\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0 "
     "\xD0\xB7\xD0\xB0\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8B! "
     "\xD0\xA1\xD1\x82\xD0\xB5\xD1\x80\xD0\xB5\xD1\x82\xD1\x8C?"},
    {"GameFinished", "GAME COMPLETED !",
     "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90 \xD0\x9F\xD0\xA0\xD0\x9E\xD0\x99\xD0\x94\xD0\x95\xD0\x9D\xD0\x90 !"},
};

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before getInstance(), so that the store is not made over a folder left by an earlier
        // test.
        mv::Files::setWritablePath(folder_.path());
        holder_ = DataHolder::getInstance();
    }
    void TearDown() override { DataHolder::destroyInstance(); }

    TempFolder folder_;
    DataHolder* holder_ = nullptr;
};

}  // namespace

TEST_F(TextsTest, RussianDeviceGetsTheRussianTexts) {
    holder_->initStrings("ru");
    for (const Text& text : kTexts) {
        EXPECT_EQ(holder_->getStrVal(text.key), text.russian) << text.key;
    }
    EXPECT_EQ(holder_->getStrVal("Hour").size(), 10u) << "a no-break space and four Cyrillic letters";
}

TEST_F(TextsTest, EveryOtherLanguageGetsEnglish) {
    for (const std::string& language :
         {std::string("en"), unspokenLanguage(), std::string(), std::string("russian")}) {
        SCOPED_TRACE(language);
        holder_->initStrings(language);
        for (const Text& text : kTexts) {
            EXPECT_EQ(holder_->getStrVal(text.key), text.english) << text.key;
        }
    }
}

TEST_F(TextsTest, SecondInitialisationReplacesEveryText) {
    holder_->initStrings("ru");
    // Each row's columns differ, so a text that the second call left in place would still be
    // Russian and fail below.
    holder_->initStrings("en");
    for (const Text& text : kTexts) {
        EXPECT_EQ(holder_->getStrVal(text.key), text.english) << text.key;
    }
}

namespace {

// Each text of both tables (what the screens write and what the voice says) by its key, in its
// languages.
std::vector<std::pair<std::string, const LanguageTexts*>> everyTable() {
    std::vector<std::pair<std::string, const LanguageTexts*>> texts;
    for (const TextEntry& entry : textTable()) {
        texts.emplace_back(entry.key, &entry.texts);
    }
    for (const SpokenText& entry : spokenTextTable()) {
        texts.emplace_back("spoken " + entry.key, &entry.texts);
    }
    return texts;
}

}  // namespace

// A language added to the language table without its text in some entry, a text left empty, a code
// written twice or one the table lacks would show nothing, or a text no one reads.
TEST(TextTableTest, EveryTextIsThereOnceInEachLanguageOfTheTableAndInNoOther) {
    for (const auto& [key, texts] : everyTable()) {
        for (const LanguageRow& row : languageTable()) {
            auto inRow = [&](const LanguageText& text) {
                return std::string_view(text.language) == row.code;
            };
            EXPECT_EQ(std::count_if(texts->begin(), texts->end(), inRow), 1)
                << key << " in " << row.code << ": add it beside the others, under the code " << row.code;
        }
        for (const LanguageText& text : *texts) {
            EXPECT_TRUE(speaksLanguage(text.language))
                << key << ": no row of the language table has the code " << text.language;
            EXPECT_FALSE(text.text.empty()) << key << " in " << text.language;
        }
    }
}

namespace {

// The writing system a letter belongs to, as far as telling the table's languages apart needs: Latin,
// Greek, Cyrillic, else its block of 128 code points; 0 for what is no letter (digits, punctuation,
// spaces, signs).
char32_t scriptOf(char32_t c) {
    const bool asciiLetter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (c < 0xC0 || (c >= 0x2000 && c < 0x2C00)) {
        return asciiLetter ? U'a' : 0;
    }
    if (c < 0x250) {
        return U'a';
    }
    if (c >= 0x370 && c < 0x400) {
        return 0x370;
    }
    if (c >= 0x400 && c < 0x530) {
        return 0x400;
    }
    return c & ~char32_t{0x7F};
}

}  // namespace

// A text under the wrong code (two languages' texts swapped in an entry) is written in letters the
// language does not use: those of its name in the table are the measure. The places for a number, a
// time or another text ("{n}") are no words of the language.
TEST(TextTableTest, EachTextIsWrittenInTheLettersOfItsLanguage) {
    for (const auto& [key, texts] : everyTable()) {
        for (const LanguageText& text : *texts) {
            std::set<char32_t> ownScripts;
            for (char32_t c : charactersOf(languageFor(text.language).name)) {
                ownScripts.insert(scriptOf(c));
            }
            std::string words = text.text;
            for (std::size_t open; (open = words.find('{')) != std::string::npos;) {
                words.erase(open, words.find('}', open) + 1 - open);
            }
            const std::u32string characters = charactersOf(words);
            EXPECT_TRUE(
                std::all_of(characters.begin(), characters.end(),
                            [&](char32_t c) { return scriptOf(c) == 0 || ownScripts.count(scriptOf(c)); }))
                << key << " under " << text.language << ", \"" << text.text
                << "\", is in letters its language does not use: is it another language's text?";
        }
    }
}

TEST_F(TextsTest, UnknownKeyIsAnOutOfRangeFailure) {
    // The cast to void discards the result, as only the exception matters.
    EXPECT_THROW((void)holder_->getStrVal("Missing"), std::out_of_range);
}
