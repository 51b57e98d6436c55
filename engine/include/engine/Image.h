// An RGBA image in memory, rows top to bottom: decoded files, rendered text, screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace mv {

struct Image {
    // The largest side decoded: a 4096 x 4096 image already takes 64 MB; the game's largest is 1280 wide.
    static constexpr int kMaxSide = 4096;
    // A PNG file's signature and header chunk: enough to know its size before decoding it.
    static constexpr std::size_t kPngHeadSize = 24;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, not premultiplied

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    [[nodiscard]] Color4B at(int x, int y) const;

    // A decoded PNG, or an empty image (logged) when the file is missing, unreadable, or refused by
    // `pngHeadProblem`.
    [[nodiscard]] static Image load(const std::string& path);
    // Why the file whose first bytes are `head` must not be decoded: it is no PNG, or it claims a side
    // beyond kMaxSide. Empty when it may be. Every platform's decoder asks this first.
    [[nodiscard]] static std::string pngHeadProblem(std::string_view head);
    // False (logged) on failure.
    [[nodiscard]] bool savePng(const std::string& path) const;
};

}  // namespace mv
