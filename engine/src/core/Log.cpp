// One-line logging to standard error.
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace mv {

namespace {
// Writes prefixed lines to stderr and builds the text pieces that messages about faulty input
// need. The quiet flag is shared by the whole process and silences logInfo only; logError ignores
// it.
bool gQuiet = false;

void writeLine(const char* level, const char* format, va_list arguments) {
    std::fprintf(stderr, "mirvaldex %s: ", level);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
}
}  // namespace

void logInfo(const char* format, ...) {
    if (gQuiet) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    writeLine("info", format, arguments);
    va_end(arguments);
}

void logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine("error", format, arguments);
    va_end(arguments);
}

void setLogQuiet(bool quiet) {
    gQuiet = quiet;
}

// The limit counts input bytes, not output characters, since one byte can grow to four: a newline
// becomes \x0a.
std::string escapedPrefix(std::string_view bytes, std::size_t limit) {
    std::string shown;
    for (char c : bytes.substr(0, limit)) {
        // Taken as unsigned, so bytes from 0x80 up print as two hex digits.
        auto byte = static_cast<std::uint8_t>(c);
        if (c == '\\' || c == '"') {
            shown += '\\';
            shown += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        }
    }
    if (bytes.size() > limit) {
        shown += "...";
    }
    return shown;
}

std::string lineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(before.size() - lineStart + 1);
}

}  // namespace mv
