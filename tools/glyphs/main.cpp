// glyphs: prints every character the game and its web page can show (shownGlyphs()), one a line, as the
// code point that a font cutter reads and the character itself after a '#' for a reader.
#include <cstdio>
#include <optional>
#include <string>

#include "state/ShownGlyphs.h"
#include "tools/usage/Usage.h"

namespace {

constexpr const char* kUsage =
    "usage: glyphs\n"
    "Prints every character the game and its web page show in any language, sorted, one a line:\n"
    "U+XXXX (as pyftsubset --unicodes-file reads it), then '#' and the character in UTF-8.\n";

std::string utf8(char32_t character) {
    if (character < 0x80) {
        return std::string(1, static_cast<char>(character));
    }
    const int following = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    std::string bytes(
        1, static_cast<char>(((0xFF00u >> (following + 1)) & 0xFFu) | (character >> (6 * following))));
    for (int i = following - 1; i >= 0; --i) {
        bytes += static_cast<char>(0x80u | ((character >> (6 * i)) & 0x3Fu));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<int> status = tools::plainArgumentsStatus(argc, argv, kUsage, 0, 0)) {
        return *status;
    }
    for (char32_t character : shownGlyphs()) {
        std::printf("U+%04X # %s\n", static_cast<unsigned>(character), utf8(character).c_str());
    }
    return 0;
}
