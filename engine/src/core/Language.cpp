// The device language, from overrides first and the platform's preferred locale last.
#include "engine/Language.h"

#include <cctype>
#include <cstdlib>

#include "core/PlatformServices.h"

namespace mv {

namespace {

std::string& overrideStorage() {
    static std::string language;
    return language;
}

// "ru_RU.UTF-8", "ru-RU" -> "ru"; "C", "POSIX" and empty say nothing about the language.
std::string languageOf(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") {
        return "";
    }
    return code;
}

// Ours first, then the order in which the C library picks the language of messages. A variable
// unset, empty, "C" or "POSIX" passes to the next. LANGUAGE is left out: desktop sessions export it
// from the account's settings, where it would outvote an LC_ALL given for one run; the desktop's
// preferred locale still comes from it when all of these are silent.
std::string fromEnvironment() {
    for (const char* name : {"MIRVALDEX_LANG", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        std::string language = value ? languageOf(value) : "";
        if (!language.empty()) {
            return language;
        }
    }
    return "";
}

}  // namespace

std::string Language::device() {
    std::string language = languageOf(overrideStorage());
    if (language.empty()) {
        language = fromEnvironment();
    }
    if (language.empty()) {
        language = languageOf(platform::preferredLocale());
    }
    return language.empty() ? "en" : language;
}

void Language::setOverride(const std::string& language) {
    overrideStorage() = language;
}

}  // namespace mv
