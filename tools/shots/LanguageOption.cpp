// The language option, checked against the game's language table.
#include "tools/shots/LanguageOption.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "state/Languages.h"
#include "tools/shots/ToolOption.h"

namespace shots {

namespace {

// "en (English), ru (Русский)".
std::string spokenLanguages() {
    std::string list;
    for (const LanguageRow& row : languageTable()) {
        list += (list.empty() ? "" : ", ") + std::string(row.code) + " (" + row.name + ")";
    }
    return list;
}

bool isSpoken(std::string_view code) {
    return code == languageFor(code).code;
}

}  // namespace

std::string languageOptionHelp() {
    return "  --lang CODE    the game's language (default " + std::string(languageTable()[0].code) +
           "): " + spokenLanguages() + "\n";
}

bool takeLanguageOption(int& argc, char** argv, std::string& language, const char* tool) {
    std::optional<TakenOption> option = takeOption(argc, argv, "--lang");
    if (!option) {
        return true;
    }
    if (option->value == nullptr || !isSpoken(option->value)) {
        std::fprintf(stderr, "%s: --lang needs a language the game speaks: %s\n", tool,
                     spokenLanguages().c_str());
        return false;
    }
    language = option->value;
    return true;
}

}  // namespace shots
