// The tools' help and usage errors.
#include "tools/usage/Usage.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace tools {

namespace {

bool isOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

bool answeredHelp(int argc, const char* const* argv, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

std::optional<int> plainArgumentsStatus(int argc, const char* const* argv, const char* usage, int fewest,
                                        int most) {
    if (answeredHelp(argc, argv, usage)) {
        return 0;
    }
    const bool wrongCount = argc - 1 < fewest || argc - 1 > most;
    if (wrongCount || std::any_of(argv + 1, argv + argc, isOption)) {
        std::fputs(usage, stderr);
        return 2;
    }
    return std::nullopt;
}

}  // namespace tools
