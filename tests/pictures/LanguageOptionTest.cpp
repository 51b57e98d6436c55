// The picture tools' language: --lang CODE taken out of the command line, for every language of the
// game's table and no other.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/Languages.h"
#include "support/CommandLine.h"
#include "support/UnspokenLanguage.h"
#include "tools/shots/LanguageOption.h"

namespace {

struct Taken {
    bool ok;
    std::vector<std::string> left;  // the arguments after the tool's name
    std::string language;
};

Taken take(std::vector<std::string> arguments) {
    CommandLine line(std::move(arguments));
    int argc = line.argc();
    char** argv = line.argv();
    std::string language = "en";
    const bool ok = shots::takeLanguageOption(argc, argv, language, "screens");
    Taken taken{ok, {}, language};
    for (int i = 1; i < argc; ++i) {
        taken.left.emplace_back(argv[i]);
    }
    EXPECT_EQ(argv[argc], nullptr) << "the arguments end with a null";
    return taken;
}

TEST(LanguageOption, TakesEachLanguageOfTheTableOutAndLeavesTheOtherArguments) {
    Taken none = take({"screens", "--window", "1280x720", "out"});
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.left, (std::vector<std::string>{"--window", "1280x720", "out"}));
    EXPECT_EQ(none.language, "en");
    for (const LanguageRow& row : languageTable()) {
        for (const auto& arguments : {std::vector<std::string>{"screens", "--lang", row.code, "out"},
                                      std::vector<std::string>{"screens", "out", "--lang", row.code}}) {
            Taken taken = take(arguments);
            EXPECT_TRUE(taken.ok) << row.code;
            EXPECT_EQ(taken.left, std::vector<std::string>{"out"});
            EXPECT_EQ(taken.language, row.code);
        }
    }
}

// A picture of English labelled as another language would mislead whoever looks at it.
TEST(LanguageOption, RefusesALanguageTheGameDoesNotSpeak) {
    for (const std::string& value :
         {unspokenLanguage(), std::string(), std::string("EN"), std::string("ru_RU")}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(take({"screens", "--lang", value, "out"}).ok);
    }
    EXPECT_FALSE(take({"screens", "--lang"}).ok);
    for (const LanguageRow& row : languageTable()) {
        EXPECT_NE(shots::languageOptionHelp().find(std::string(row.code) + " ("), std::string::npos)
            << "the help names " << row.code << ": " << shots::languageOptionHelp();
    }
}

}  // namespace
