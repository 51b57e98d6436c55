// Fonts through stb_truetype: the font file read once, one face per pixel size, both kept for the life
// of the program.
// Metrics and glyph placement follow the desktop's rasteriser (whole-pixel advances, the baseline at
// the rounded-up ascent, no kerning for fonts without a kerning table), so text lays out alike.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/FontFace.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace mv {

namespace {

// The next code point of UTF-8 text at `position`, which moves past it; U+FFFD for a bad sequence.
char32_t nextCodePoint(const std::string& text, std::size_t& position) {
    // Through unsigned char, as a plain char may be signed and would make bytes from 0x80 up
    // negative.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(position++);
    // How many continuation bytes the lead byte announces; -1 for a byte that cannot start a
    // sequence.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
        return U'\uFFFD';
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For C3 A9 the lead leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a start
        // of its own.
        if (position >= text.size() || (byte(position) & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        code = (code << 6) | (byte(position++) & 0x3F);
    }
    return code;
}

// stbtt_fontinfo points into the font's data instead of copying it, so bytes must stay unchanged
// and in place for as long as info is used.
struct FontFile {
    std::string bytes;
    stbtt_fontinfo info{};
};

// One font file at one pixel size. The file is shared between sizes; the scale and the line
// metrics are worked out once in the constructor.
class StbFontFace : public FontFace {
public:
    StbFontFace(std::shared_ptr<const FontFile> file, int pixelSize)
        : file_(std::move(file)),
          scale_(stbtt_ScaleForMappingEmToPixels(&file_->info, static_cast<float>(pixelSize))) {
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(&file_->info, &ascent, &descent, &lineGap);
        // Descent is negative below the baseline, hence the subtraction for the height. With
        // ascent 1900, descent -500, gap 100 and 2048 units per em at 16 pixels, the scale is
        // 0.0078125 and the three values are 15, 19 and 20.
        ascent_ = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale_));
        height_ = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * scale_));
        lineSkip_ = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * scale_));
    }

    int measure(const std::string& utf8) const override {
        int width = 0;
        for (std::size_t position = 0; position < utf8.size();) {
            // Each call moves position on by at least one byte, even for bad text, so the loop
            // ends.
            width += advance(glyphOf(nextCodePoint(utf8, position)));
        }
        return width;
    }

    int lineHeight() const override { return lineSkip_; }

    Image render(const std::string& utf8) const override {
        // The width is the sum of the same rounded advances that move the pen below, so measured
        // and drawn text agree.
        int width = measure(utf8);
        // Empty text, and text whose glyphs have no advance, gives an empty image.
        if (width <= 0) {
            return {};
        }
        Image image{width, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height_ * 4)};
        std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * height_);
        int pen = 0;
        for (std::size_t position = 0; position < utf8.size();) {
            int glyph = glyphOf(nextCodePoint(utf8, position));
            drawGlyph(glyph, pen, width, coverage);
            pen += advance(glyph);
        }
        // Every pixel is white, even where nothing is drawn; the glyph's shape lies in the alpha
        // alone.
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            image.pixels[i * 4 + 0] = 255;
            image.pixels[i * 4 + 1] = 255;
            image.pixels[i * 4 + 2] = 255;
            image.pixels[i * 4 + 3] = coverage[i];
        }
        return image;
    }

private:
    // A character the font lacks yields glyph 0, the font's own missing-character sign, which is
    // measured and drawn like any other.
    int glyphOf(char32_t code) const { return stbtt_FindGlyphIndex(&file_->info, static_cast<int>(code)); }

    int advance(int glyph) const {
        int advanceWidth = 0;
        int leftBearing = 0;
        stbtt_GetGlyphHMetrics(&file_->info, glyph, &advanceWidth, &leftBearing);
        // Rounded for each glyph, not once for the whole line, so the pen stays on whole pixels.
        return static_cast<int>(std::lround(static_cast<float>(advanceWidth) * scale_));
    }

    // Glyphs may overlap their neighbours: coverage adds up, clipped to the line's box.
    void drawGlyph(int glyph, int pen, int width, std::vector<unsigned char>& coverage) const {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        // The box is relative to the pen on the baseline with y growing downwards, so y0 is
        // negative for what rises above it.
        stbtt_GetGlyphBitmapBox(&file_->info, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
        int glyphWidth = x1 - x0;
        int glyphHeight = y1 - y0;
        // A space has no box to draw; render() still moves the pen by its advance.
        if (glyphWidth <= 0 || glyphHeight <= 0) {
            return;
        }
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(glyphWidth) * glyphHeight);
        stbtt_MakeGlyphBitmap(&file_->info, bitmap.data(), glyphWidth, glyphHeight, glyphWidth, scale_,
                              scale_, glyph);
        for (int y = 0; y < glyphHeight; ++y) {
            // With the baseline at 15 and y0 at -12, the glyph's top row lands in row 3.
            int row = ascent_ + y0 + y;
            if (row < 0 || row >= height_) {
                continue;
            }
            for (int x = 0; x < glyphWidth; ++x) {
                // x0 may be negative, so a glyph at the line's start can reach left of column 0;
                // that part is cut off.
                int column = pen + x0 + x;
                if (column < 0 || column >= width) {
                    continue;
                }
                unsigned char& target = coverage[static_cast<std::size_t>(row) * width + column];
                // The sum is made as an int and capped before narrowing: 200 + 100 becomes 255
                // instead of wrapping round to 44.
                target = static_cast<unsigned char>(
                    std::min(255, target + bitmap[static_cast<std::size_t>(y) * glyphWidth + x]));
            }
        }
    }

    // Must stay declared before scale_: members are initialised in this order, and the scale is
    // computed from the file.
    std::shared_ptr<const FontFile> file_;
    float scale_;
    int ascent_ = 0;
    int height_ = 0;
    int lineSkip_ = 0;
};

std::shared_ptr<const FontFile> loadFontFile(const std::string& path) {
    std::optional<std::string> bytes = Files::read(path);
    if (!bytes) {
        return nullptr;  // logged by the read
    }
    auto file = std::make_shared<FontFile>();
    // The bytes reach their final home before stbtt_InitFont takes a pointer to them.
    file->bytes = *std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(file->bytes.data());
    // Index 0 is the first font, should the file be a collection; a negative offset means the data
    // is no font stb knows.
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || stbtt_InitFont(&file->info, data, offset) == 0) {
        logError("cannot open font %s: not a TrueType font", path.c_str());
        return nullptr;
    }
    return file;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize) {
    static std::map<std::string, std::shared_ptr<const FontFile>> files;
    // Kept for the life of the program, as on the desktop: labels never open a face again.
    static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> openFaces;
    static std::set<std::string> reported;  // failed once: not tried, nor logged, again
    if (pixelSize <= 0) {
        return nullptr;
    }
    auto key = std::make_pair(path, pixelSize);
    if (auto found = openFaces.find(key); found != openFaces.end()) {
        return found->second;
    }
    // Keyed by path alone: a file that failed at one size would fail at the others too.
    if (reported.count(path) > 0) {
        return nullptr;
    }
    // A reference to the map's slot, created null for a new path, so the load below fills the
    // cache directly and other sizes reuse the file.
    std::shared_ptr<const FontFile>& file = files[path];
    if (!file) {
        file = loadFontFile(path);
    }
    if (!file) {
        reported.insert(path);
        return nullptr;
    }
    auto face = std::make_shared<StbFontFace>(file, pixelSize);
    openFaces[key] = face;
    return face;
}

}  // namespace mv
