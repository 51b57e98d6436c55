// Rendered text shared by every label that shows the same text in the same font, size, area and
// alignment: the font measures and draws it once, and all those labels draw from one texture.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace mv {

struct RenderedText {
    Ref<Texture> texture;  // white, the glyphs' coverage as alpha; null when the font cannot be opened
    std::vector<std::string> lines;
};

class TextCache {
public:
    static TextCache& instance();

    // The colour of `style` plays no part: labels tint the white text.
    [[nodiscard]] const RenderedText& get(const std::string& text, const LabelStyle& style,
                                          float contentScale);
    // Drops what no label shows any more (between scenes).
    void removeUnused();
    void clear();

private:
    std::unordered_map<std::string, RenderedText> texts_;
};

}  // namespace mv
