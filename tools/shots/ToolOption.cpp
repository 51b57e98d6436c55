// Options taken out of the command line.
#include "tools/shots/ToolOption.h"

#include <algorithm>

namespace shots {

std::optional<TakenOption> takeOption(int& argc, char** argv, std::string_view name) {
    char** const end = argv + argc;
    char** const option = std::find_if(argv + 1, end, [name](const char* a) { return name == a; });
    if (option == end) {
        return std::nullopt;
    }
    const int taken = option + 1 == end ? 1 : 2;
    TakenOption found{taken == 2 ? option[1] : nullptr};
    std::copy(option + taken, end + 1, option);  // with argv's closing null
    argc -= taken;
    return found;
}

}  // namespace shots
