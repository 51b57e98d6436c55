// The seam to the font rasteriser of the platform piece: measuring and rendering one line of UTF-8.
#pragma once

#include <memory>
#include <string>

#include "engine/Image.h"

namespace mv {

class FontFace {
public:
    virtual ~FontFace() = default;
    // Width in pixels of one line.
    [[nodiscard]] virtual int measure(const std::string& utf8) const = 0;
    [[nodiscard]] virtual int lineHeight() const = 0;
    // One line in white with the glyphs' coverage as alpha; empty for an empty line.
    [[nodiscard]] virtual Image render(const std::string& utf8) const = 0;

    // A font file at a pixel size, opened once and kept; null (logged once) when it cannot be opened.
    [[nodiscard]] static std::shared_ptr<FontFace> open(const std::string& path, int pixelSize);
};

}  // namespace mv
