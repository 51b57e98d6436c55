// Wrapping, measuring and rasterising text once per text, font, size, area and alignment.
#include "TextCache.h"

#include <algorithm>
#include <cmath>

#include "FontFace.h"
#include "ImageFilters.h"
#include "TextLayout.h"
#include "engine/Files.h"

namespace mv {

namespace {

// Text this few pixels high has strokes about a pixel wide, which antialiasing leaves grey.
constexpr int kSmallTextPixels = 24;
constexpr float kSmallTextGamma = 1.5f;

// Copies a line image into the label image at (left, top), keeping the stronger coverage.
void blit(const Image& line, Image& target, int left, int top) {
    for (int y = 0; y < line.height; ++y) {
        int ty = top + y;
        // Text larger than its area is cut at the image's edges, as `top` and `left` may be
        // negative.
        if (ty < 0 || ty >= target.height) {
            continue;
        }
        for (int x = 0; x < line.width; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= target.width) {
                continue;
            }
            const std::uint8_t* source = &line.pixels[(static_cast<std::size_t>(y) * line.width + x) * 4];
            std::uint8_t* destination =
                &target.pixels[(static_cast<std::size_t>(ty) * target.width + tx) * 4];
            // Only alpha is written, because the target is white already. Taking the maximum stops
            // the empty pixels of one line from erasing glyphs of another where their images
            // overlap.
            destination[3] = std::max(destination[3], source[3]);
        }
    }
}

// Mode 0 places at the start, 1 in the middle, and other values at the end. `free` is negative
// when the text is larger than the area: -10 in mode 1 gives -5, which cuts both sides equally.
int alignedOffset(int free, int mode) {
    return mode == 0 ? 0 : (mode == 1 ? free / 2 : free);
}

int pixels(float designUnits, float contentScale) {
    return static_cast<int>(std::lround(designUnits * contentScale));
}

// Uses the same rounded pixel sizes as render(), so at one scale, styles whose sizes round alike
// share an entry.
std::string keyOf(const std::string& text, const LabelStyle& style, float contentScale) {
    // Unit separators keep the fields apart whatever the text holds.
    return style.font + '\x1f' + std::to_string(pixels(style.size, contentScale)) + '\x1f' +
           std::to_string(pixels(style.area.width, contentScale)) + '\x1f' +
           std::to_string(pixels(style.area.height, contentScale)) + '\x1f' +
           std::to_string(static_cast<int>(style.horizontal)) +
           std::to_string(static_cast<int>(style.vertical)) + '\x1f' + text;
}

// Wraps and measures first, since the image's size may depend on the lines, then draws line by
// line. A font that cannot be opened gives no texture and no lines.
RenderedText render(const std::string& text, const LabelStyle& style, float contentScale) {
    RenderedText result;
    std::shared_ptr<FontFace> font =
        FontFace::open(Files::fullPath(style.font), pixels(style.size, contentScale));
    if (!font) {
        return result;
    }
    int areaWidth = pixels(style.area.width, contentScale);
    int areaHeight = pixels(style.area.height, contentScale);
    result.lines = wrapText(text, areaWidth, [&](const std::string& s) { return font->measure(s); });

    std::vector<int> widths;
    for (const std::string& line : result.lines) {
        widths.push_back(font->measure(line));
    }
    int textWidth = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    int textHeight = font->lineHeight() * static_cast<int>(result.lines.size());
    Image image;
    // An area side of zero takes its size from the text. The minimum of 1 keeps empty text from
    // making an image without pixels.
    image.width = std::max(1, areaWidth > 0 ? areaWidth : textWidth);
    image.height = std::max(1, areaHeight > 0 ? areaHeight : textHeight);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 0;
    }
    // A 100 pixel high area with 60 pixels of text in mode 1 starts at 20.
    int top = alignedOffset(image.height - textHeight, static_cast<int>(style.vertical));
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        int left = alignedOffset(image.width - widths[i], static_cast<int>(style.horizontal));
        blit(font->render(result.lines[i]), image, left, top);
        top += font->lineHeight();
    }
    // Runs once all lines are in, so each pixel is strengthened a single time.
    if (pixels(style.size, contentScale) < kSmallTextPixels) {
        strengthenCoverage(image, kSmallTextGamma);
    }
    result.texture = Texture::createPacked(std::move(image), contentScale);
    return result;
}

}  // namespace

TextCache& TextCache::instance() {
    static TextCache cache;
    return cache;
}

const RenderedText& TextCache::get(const std::string& text, const LabelStyle& style, float contentScale) {
    std::string key = keyOf(text, style, contentScale);
    // The returned reference survives later insertions, as an unordered_map does not move its
    // elements. It ends when removeUnused() or clear() erases the entry.
    if (auto found = texts_.find(key); found != texts_.end()) {
        return found->second;
    }
    // A failed render is stored too, so the font is not tried again for this key until the entry
    // is dropped.
    return texts_.emplace(std::move(key), render(text, style, contentScale)).first->second;
}

void TextCache::removeUnused() {
    std::erase_if(texts_, [](const auto& entry) {
        const Ref<Texture>& texture = entry.second.texture;
        // A count of 1 means that only this cache still holds the texture.
        return !texture || texture->referenceCount() == 1;
    });
}

void TextCache::clear() {
    texts_.clear();
}

}  // namespace mv
