// The device language, from overrides first and SDL's preferred locales last.
#include "engine/Language.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace mv {

namespace {

// Tries the sources in turn: the stored override, two environment variables, SDL's first preferred
// locale, and "en" when none of them names a language. Each value is cut down to its leading
// letters in lower case. The override is a function-local static, built on first use, and device()
// reads it afresh on every call, so a later setOverride takes effect at the next call.
std::string& overrideStorage() {
    static std::string language;
    return language;
}

// "ru_RU.UTF-8" -> "ru"; "C", "POSIX" and empty say nothing about the language.
std::string languageOf(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "en-US" stops at the hyphen and passes as "en"; "C.UTF-8" stops at the dot as "c" and fails,
    // so device() moves on.
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") {
        return "";
    }
    return code;
}

std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? languageOf(value) : "";
}

std::string fromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales && locales[0].language) {
        code = languageOf(locales[0].language);
    }
    SDL_free(locales);
    return code;
}

}  // namespace

std::string Language::device() {
    for (const std::string& candidate :
         {languageOf(overrideStorage()), fromEnvironment("MIRVALDEX_LANG"), fromEnvironment("LANG")}) {
        if (!candidate.empty()) {
            return candidate;
        }
    }
    std::string sdl = fromSdl();
    return sdl.empty() ? "en" : sdl;
}

void Language::setOverride(const std::string& language) {
    overrideStorage() = language;
}

}  // namespace mv
