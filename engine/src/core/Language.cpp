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

std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? languageOf(value) : "";
}

}  // namespace

std::string Language::device() {
    for (const std::string& candidate :
         {languageOf(overrideStorage()), fromEnvironment("MIRVALDEX_LANG"), fromEnvironment("LANG")}) {
        if (!candidate.empty()) {
            return candidate;
        }
    }
    std::string system = languageOf(platform::preferredLocale());
    return system.empty() ? "en" : system;
}

void Language::setOverride(const std::string& language) {
    overrideStorage() = language;
}

}  // namespace mv
