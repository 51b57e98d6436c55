// Text from a TrueType font, UTF-8 (Cyrillic included), rendered at the content scale so it is crisp.
//
// With a text area (width, height) the text wraps at word boundaries to the width and is placed in the
// area by the alignments; without one the label is as large as its text. A width alone (height 0)
// wraps and lets the height follow the text.
//
// The layout is made at the content scale; a label drawn so small that its text would be squeezed more
// than two to one is drawn from the text rendered at its on-screen size instead, so small numbers stay
// readable.
#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace mv {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// A soft band of colour around the glyphs, so light text reads over a light or busy background.
struct TextOutline {
    float width = 0.0f;  // design units; 0: none
    Color3B color{0, 0, 0};
    std::uint8_t opacity = 255;
};

struct LabelStyle {
    std::string font = "fonts/foo_regular.ttf";
    float size = 24.0f;  // design units
    Color3B color = kWhite3B;
    Size area;  // 0 x 0: as large as the text
    TextHAlign horizontal = TextHAlign::Center;
    TextVAlign vertical = TextVAlign::Center;
    TextOutline outline;
};

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& font, float size);
    static Label* create(const std::string& text, const LabelStyle& style);
    // True when the font file opens and draws Latin, Cyrillic and digits; false (logged, naming the
    // file) when it cannot be opened or draws nothing.
    [[nodiscard]] static bool fontDraws(const std::string& font);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setTextColor(const Color3B& color);
    [[nodiscard]] const Color3B& getTextColor() const { return style_.color; }
    void setFontSize(float size);
    void setDimensions(float width, float height);
    [[nodiscard]] const LabelStyle& getStyle() const { return style_; }

    // The lines after wrapping, for tests and layout.
    [[nodiscard]] const std::vector<std::string>& lines() const;

    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    Label() = default;
    bool initWithStyle(const std::string& text, const LabelStyle& style);

private:
    void render();
    // Points the drawn sprites at the text rendered at `pixelSize`, rendering it on a change only.
    void showAt(int pixelSize);
    [[nodiscard]] int pixelSizeFor(float screenPixels) const;
    // Where the drawn text goes, and how many local units a texel of it covers: the layout box, or for
    // text rendered at its on-screen size, its own pixels centred in that box on whole screen pixels,
    // since a texel drawn across two pixels blurs.
    [[nodiscard]] Mat4 placeGlyphs(const Mat4& transform, float screenPixels, Vec2& unitsPerTexel) const;
    void drawOutline(DrawList& list, const Mat4& placed, Vec2 unitsPerTexel, std::uint8_t opacity);

    std::string text_;
    LabelStyle style_;
    std::vector<std::string> lines_;
    Ref<Texture> layoutGlyphs_;  // at the content scale; what the layout and the content size come from
    int layoutPixelSize_ = 0;
    int shownPixelSize_ = 0;
    Ref<Sprite> glyphs_;  // the drawn text, white, tinted by the text colour
    Ref<Sprite> outline_;
    int outlineMargin_ = 0;  // texels the outline's image reaches beyond the glyphs' on every side
};

}  // namespace mv
