// The language option, checked against the game's language table.
#include "tools/shots/LanguageOption.h"

#include <cstdio>
#include <optional>

#include "state/Languages.h"
#include "tools/shots/ToolOption.h"

namespace shots {

std::string languageOptionHelp() {
    return "  --lang CODE    the game's language (default " + std::string(languageTable()[0].code) +
           "): " + spokenLanguages() + "\n";
}

bool takeLanguageOption(int& argc, char** argv, std::string& language, const char* tool) {
    std::optional<TakenOption> option = takeOption(argc, argv, "--lang");
    if (!option) {
        return true;
    }
    // The null test has to come first: takeOption gives a null value when --lang ends the command
    // line, and speaksLanguage must see only a real string.
    if (option->value == nullptr || !speaksLanguage(option->value)) {
        std::fprintf(stderr, "%s: --lang needs a language the game speaks: %s\n", tool,
                     spokenLanguages().c_str());
        return false;
    }
    // Reached only with a checked code, so a refused one leaves the caller's default in place.
    language = option->value;
    return true;
}

}  // namespace shots
