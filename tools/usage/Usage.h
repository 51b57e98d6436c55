// The answers every tool gives its command line alike: the usage on standard output with status 0 when
// asked for help, on standard error with status 2 when called wrongly.
#pragma once

#include <optional>

namespace tools {

// True, after printing `usage` on standard output, when an argument is --help or -h.
[[nodiscard]] bool answeredHelp(int argc, const char* const* argv, const char* usage);

// For a tool that takes no options, only `fewest` to `most` plain arguments: the status to end with
// before any work, 0 after help, 2 (with `usage` on standard error) for an option or a wrong count of
// arguments; empty when the tool goes on.
[[nodiscard]] std::optional<int> plainArgumentsStatus(int argc, const char* const* argv, const char* usage,
                                                      int fewest, int most);

}  // namespace tools
