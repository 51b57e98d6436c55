// The tools' help and usage errors.
#include "tools/usage/Usage.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/DirectorOptions.h"

namespace tools {

namespace {

bool isOption(std::string_view argument) {
    // A lone "-" counts as a plain argument. The size test also keeps front() off an empty string.
    return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

bool answeredHelp(int argc, const char* const* argv, const char* usage) {
    if (!mv::DirectorOptions::asksForHelp(argc, argv)) {
        return false;
    }
    std::fputs(usage, stdout);
    return true;
}

std::optional<int> plainArgumentsStatus(int argc, const char* const* argv, const char* usage, int fewest,
                                        int most) {
    // Help is answered first, so --help ends with 0 even when the count is wrong.
    if (answeredHelp(argc, argv, usage)) {
        return 0;
    }
    // argc includes the program name: with fewest and most both 1, argc must be 2.
    const bool wrongCount = argc - 1 < fewest || argc - 1 > most;
    if (wrongCount || std::any_of(argv + 1, argv + argc, isOption)) {
        std::fputs(usage, stderr);
        return 2;
    }
    return std::nullopt;
}

}  // namespace tools
