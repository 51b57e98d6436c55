// The command line of programs built on the engine.
#include "engine/DirectorOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

}  // namespace

const char* DirectorOptions::usage() {
    return "options: --width N --height N (window pixels) --fullscreen --headless --frame-time SECONDS "
           "--frames N --screenshot FILE.png --resources DIR --data DIR --lang CODE";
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
        std::string_view name = argv[i];
        // Steps `i` onto the value, so the loop goes on after it. The value may itself look like
        // an option: "--data --headless" sets the folder to "--headless".
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            out = argv[++i];
            // An empty folder, file or language would quietly mean the default the user chose against.
            if (out.empty()) {
                error = std::string(name) + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        auto number = [&](auto& out) {
            std::string_view text;
            if (!value(text)) {
                return false;
            }
            // `out` is the option's own field and is written before the sign is tested. Zero
            // passes here; the window sizes are checked for it after the loop.
            if (!parseNumber(text, out) || out < 0) {
                error = std::string(name) + ": not a valid number: " + std::string(text);
                return false;
            }
            return true;
        };
        std::string_view text;
        bool ok = true;
        if (name == "--fullscreen") {
            options.fullscreen = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--width") {
            ok = number(options.windowWidth);
        } else if (name == "--height") {
            ok = number(options.windowHeight);
        } else if (name == "--frame-time") {
            ok = number(options.fixedFrameTime);
        } else if (name == "--frames") {
            ok = number(options.frames);
        } else if (name == "--screenshot" && (ok = value(text))) {
            options.screenshot = text;
        } else if (name == "--resources" && (ok = value(text))) {
            options.resources = text;
        } else if (name == "--data" && (ok = value(text))) {
            options.data = text;
        } else if (name == "--lang" && (ok = value(text))) {
            options.language = text;
        } else if (ok) {
            // A text option whose value failed matches no later branch and arrives at this last
            // one with `ok` false. Testing `ok` keeps the "needs a value" message from being
            // replaced by this one.
            error = "unknown option " + std::string(name);
            return false;
        }
        if (!ok) {
            return false;
        }
    }
    // Checked once all arguments are read, so the order of --width and --height does not matter.
    if (options.windowWidth == 0 || options.windowHeight == 0) {
        error = "the window needs a size above zero";
        return false;
    }
    return true;
}

}  // namespace mv
