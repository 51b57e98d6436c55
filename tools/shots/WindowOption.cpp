// The window size option.
#include "tools/shots/WindowOption.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "tools/shots/ToolOption.h"

namespace shots {

namespace {

constexpr int kLargestSide = 8192;

// Accepts only a range that is a number from end to end. from_chars stops at the first character
// that is no digit, so "72a" fails on `end == last`; an empty or overflowing side fails on the
// error code.
bool readSide(const char* first, const char* last, int& side) {
    auto [end, error] = std::from_chars(first, last, side);
    return error == std::errc() && end == last && side >= 1 && side <= kLargestSide;
}

// "1280x720".
bool readSize(std::string_view text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is
    // not read to its end.
    const std::size_t cross = text.find('x');
    return cross != std::string_view::npos && readSide(text.data(), text.data() + cross, width) &&
           readSide(text.data() + cross + 1, text.data() + text.size(), height);
}

}  // namespace

bool takeWindowOption(int& argc, char** argv, mv::HeadlessDriver::Settings& settings, const char* tool) {
    std::optional<TakenOption> option = takeOption(argc, argv, "--window");
    if (!option) {
        return true;
    }
    int width = 0;
    int height = 0;
    if (option->value == nullptr || !readSize(option->value, width, height)) {
        std::fprintf(stderr, "%s: --window needs WIDTHxHEIGHT, each 1 to %d pixels, such as 1280x720\n", tool,
                     kLargestSide);
        return false;
    }
    // Copied only once both sides passed, since readSize may fill the width and then refuse the
    // height.
    settings.windowWidth = width;
    settings.windowHeight = height;
    return true;
}

}  // namespace shots
