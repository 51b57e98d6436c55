// Text from a TrueType font, UTF-8 (Cyrillic included), rendered at the content scale so it is crisp.
//
// With a text area (width, height) the text wraps at word boundaries to the width and is placed in the
// area by the alignments; without one the label is as large as its text. A width alone (height 0)
// wraps and lets the height follow the text.
#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace mv {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct LabelStyle {
    std::string font = "fonts/foo_regular.ttf";
    float size = 24.0f;  // design units
    Color3B color = kWhite3B;
    Size area;  // 0 x 0: as large as the text
    TextHAlign horizontal = TextHAlign::Center;
    TextVAlign vertical = TextVAlign::Center;
};

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& font, float size);
    static Label* create(const std::string& text, const LabelStyle& style);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setTextColor(const Color3B& color);
    [[nodiscard]] const Color3B& getTextColor() const { return style_.color; }
    void setFontSize(float size);
    void setDimensions(float width, float height);
    void setAlignment(TextHAlign horizontal, TextVAlign vertical);
    [[nodiscard]] const LabelStyle& getStyle() const { return style_; }

    // The lines after wrapping, for tests and layout.
    [[nodiscard]] const std::vector<std::string>& lines() const;

    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    Label() = default;
    bool initWithStyle(const std::string& text, const LabelStyle& style);

private:
    void render();

    std::string text_;
    LabelStyle style_;
    std::vector<std::string> lines_;
    Ref<Sprite> glyphs_;  // the rendered text, white, tinted by the text colour
};

}  // namespace mv
