// An RGBA image in memory, rows top to bottom: decoded files, rendered text, screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace mv {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, not premultiplied

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    [[nodiscard]] Color4B at(int x, int y) const;

    // A decoded PNG, or an empty image (logged) when the file is missing or unreadable.
    [[nodiscard]] static Image load(const std::string& path);
    // False (logged) on failure.
    [[nodiscard]] bool savePng(const std::string& path) const;
};

}  // namespace mv
