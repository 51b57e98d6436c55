// An option with a value, such as --window 1280x720, taken out of a picture tool's command line so that
// what is left is the tool's plain arguments.
#pragma once

#include <optional>
#include <string_view>

namespace shots {

struct TakenOption {
    // Null when the option is the command line's last argument, with no value after it.
    const char* value = nullptr;
};

// Takes `name` and the argument after it (when there is one) out of the command line, closing the
// arguments up behind them; empty when the option is not there.
[[nodiscard]] std::optional<TakenOption> takeOption(int& argc, char** argv, std::string_view name);

}  // namespace shots
