// The picture tools' window size option, --window WIDTHxHEIGHT: pictures of another window than the
// default 480 x 800, a landscape one showing the game's portrait play area between bands.
#pragma once

#include "engine/HeadlessDriver.h"

namespace shots {

// What --help says of the option.
inline constexpr const char* kWindowOptionHelp =
    "  --window WxH   the window in pixels (default 480x800); one wider than 3:4, such as 1280x720,\n"
    "                 shows the game's portrait play area between bands\n";

// Takes --window and its value out of the command line into `settings`, closing the arguments up
// behind it. False, with the reason on standard error, when its value is missing or no such size.
[[nodiscard]] bool takeWindowOption(int& argc, char** argv, mv::HeadlessDriver::Settings& settings,
                                    const char* tool);

}  // namespace shots
