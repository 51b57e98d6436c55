// The command line of programs built on the engine.
#include "engine/DirectorOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

namespace mv {

namespace {

// Reads program arguments into a DirectorOptions in one pass from index 1, as index 0 is the
// program's own name. Each option name picks its field; `value` fetches the argument after it, and
// `number` builds on that with parseNumber, which accepts a text only as a whole. The first bad
// argument ends the pass with a message in `error`, while fields set by earlier arguments keep
// their new values. parse does not know --help and reports it as unknown, so asksForHelp has to be
// asked first.
template <typename Number>
bool parseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    auto [position, error] = std::from_chars(text.data(), end, out);
    // from_chars stops quietly at the first character it cannot use: "800px" yields 800 without an
    // error, and only the position check refuses it.
    return error == std::errc() && position == end;
}

// Not every standard library reads floating point with from_chars yet (the browser build's does not).
template <>
bool parseNumber(std::string_view text, double& out) {
    std::string copy(text);
    // strtod skips leading blanks, which from_chars does not, so " 1" is refused here. An empty
    // text would otherwise pass as 0, since strtod then stops at the start, which is also the end.
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    // strtod also reads "inf" and "nan", and "1e999" overflows to infinity; none of them is
    // finite.
    return end == copy.c_str() + copy.size() && std::isfinite(out);
}

// What an option sets: a flag turns its switch on, the others read the argument after them.
using Field = std::variant<bool DirectorOptions::*, int DirectorOptions::*, double DirectorOptions::*,
                           std::string DirectorOptions::*>;

struct Option {
    std::string_view name;
    Field field;
    std::string_view value;  // what the argument after it is, for the usage line; empty for a flag
};

constexpr Option kOptions[] = {
    {"--width", &DirectorOptions::windowWidth, "PIXELS"},
    {"--height", &DirectorOptions::windowHeight, "PIXELS"},
    {"--fullscreen", &DirectorOptions::fullscreen, ""},
    {"--headless", &DirectorOptions::headless, ""},
    {"--frame-time", &DirectorOptions::fixedFrameTime, "SECONDS"},
    {"--frames", &DirectorOptions::frames, "N"},
    {"--screenshot", &DirectorOptions::screenshot, "FILE.png"},
    {"--resources", &DirectorOptions::resources, "DIR"},
    {"--data", &DirectorOptions::data, "DIR"},
    {"--lang", &DirectorOptions::language, "CODE"},
};

const Option* optionNamed(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool isFlag(const Option& option) {
    return std::holds_alternative<bool DirectorOptions::*>(option.field);
}

// Sets what `option` sets from `text`, the argument after it (none for a flag).
bool apply(const Option& option, std::string_view text, DirectorOptions& options, std::string& error) {
    const std::string name(option.name);
    // An empty folder, file or language would quietly mean the default the user chose against.
    if (!isFlag(option) && text.empty()) {
        error = name + " needs a value, not an empty one";
        return false;
    }
    return std::visit(
        [&](auto member) {
            auto& out = options.*member;
            using Value = std::remove_reference_t<decltype(out)>;
            if constexpr (std::is_same_v<Value, bool>) {
                out = true;
            } else if constexpr (std::is_same_v<Value, std::string>) {
                out = text;
            } else if (!parseNumber(text, out) || out < 0) {
                error = name + ": not a valid number: " + std::string(text);
                return false;
            }
            return true;
        },
        option.field);
}

}  // namespace

const char* DirectorOptions::usage() {
    static const std::string line = [] {
        std::string text = "options:";
        for (const Option& option : kOptions) {
            text += " " + std::string(option.name);
            if (!isFlag(option)) {
                text += " " + std::string(option.value);
            }
        }
        return text;
    }();
    return line.c_str();
}

bool DirectorOptions::asksForHelp(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return true;
        }
    }
    return false;
}

bool DirectorOptions::parse(int argc, const char* const* argv, DirectorOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const Option* option = optionNamed(name);
        if (option == nullptr) {
            error = "unknown option " + std::string(name);
            return false;
        }
        std::string_view text;
        if (!isFlag(*option)) {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            text = argv[++i];
        }
        if (!apply(*option, text, options, error)) {
            return false;
        }
    }
    if (options.windowWidth == 0 || options.windowHeight == 0) {
        error = "the window needs a size above zero";
        return false;
    }
    return true;
}

}  // namespace mv
