// The texts of both languages, byte for byte, how the language is chosen, and a text for every key in
// every language of the language table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Files.h"
#include "state/DataHolder.h"
#include "state/Languages.h"
#include "state/Texts.h"
#include "support/TempFolder.h"
#include "support/UnspokenLanguage.h"

namespace {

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
        mv::Files::setWritablePath(folder_.path());
        holder_ = DataHolder::getInstance();
    }
    void TearDown() override { DataHolder::destroyInstance(); }

    TempFolder folder_;
    DataHolder* holder_ = nullptr;
};

}  // namespace

TEST_F(TextsTest, RussianDeviceGetsTheRussianColumn) {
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
    holder_->initStrings("en");
    for (const Text& text : kTexts) {
        EXPECT_EQ(holder_->getStrVal(text.key), text.english) << text.key;
    }
}

// A language added to the language table without its column, or a text left empty, would show nothing.
TEST(TextTableTest, EveryKeyHasATextInEveryLanguage) {
    for (const TextEntry& entry : textTable()) {
        ASSERT_EQ(entry.texts.size(), languageTable().size()) << entry.key;
        for (const LanguageRow& row : languageTable()) {
            EXPECT_FALSE(entry.texts[row.textsColumn].empty()) << entry.key << " in " << row.code;
        }
    }
}

TEST_F(TextsTest, UnknownKeyIsAnOutOfRangeFailure) {
    EXPECT_THROW((void)holder_->getStrVal("Missing"), std::out_of_range);
}
