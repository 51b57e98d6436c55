// The device language as a lower-case ISO 639-1 code ("ru", "en").
#pragma once

#include <string>

namespace mv {

class Language {
public:
    // The first of: the override, MIRVALDEX_LANG, LC_ALL, LC_MESSAGES, LANG (each unless empty, "C" or
    // "POSIX"), the platform's preferred locale, else "en".
    static std::string device();
    // Set by the `--lang` option; empty clears it.
    static void setOverride(const std::string& language);
};

}  // namespace mv
