// Labels: the text is wrapped and laid out here, rasterised by the platform's font, and drawn as one
// white texture tinted by the text colour (so a colour change costs no re-rendering).
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "FontFace.h"
#include "TextLayout.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace mv {

namespace {

// Copies a line image into the label image at (left, top), keeping the stronger coverage.
void blit(const Image& line, Image& target, int left, int top) {
    for (int y = 0; y < line.height; ++y) {
        int ty = top + y;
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
            destination[3] = std::max(destination[3], source[3]);
        }
    }
}

int alignedOffset(int free, int mode) {
    return mode == 0 ? 0 : (mode == 1 ? free / 2 : free);
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& font, float size) {
    LabelStyle style;
    style.font = font;
    style.size = size;
    return create(text, style);
}

Label* Label::create(const std::string& text, const LabelStyle& style) {
    auto* label = new Label();
    return adopt(label, label->initWithStyle(text, style));
}

bool Label::initWithStyle(const std::string& text, const LabelStyle& style) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    style_ = style;
    setColor(style.color);
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

void Label::setTextColor(const Color3B& color) {
    style_.color = color;
    setColor(color);
}

void Label::setFontSize(float size) {
    style_.size = size;
    render();
}

void Label::setDimensions(float width, float height) {
    style_.area = {width, height};
    render();
}

void Label::setAlignment(TextHAlign horizontal, TextVAlign vertical) {
    style_.horizontal = horizontal;
    style_.vertical = vertical;
    render();
}

const std::vector<std::string>& Label::lines() const {
    return lines_;
}

void Label::render() {
    float scale = Director::getInstance()->getContentScaleFactor();
    std::shared_ptr<FontFace> font =
        FontFace::open(Files::fullPath(style_.font), static_cast<int>(std::lround(style_.size * scale)));
    lines_.clear();
    glyphs_.reset();
    if (!font) {
        setContentSize(style_.area);
        return;
    }
    int areaWidth = static_cast<int>(std::lround(style_.area.width * scale));
    int areaHeight = static_cast<int>(std::lround(style_.area.height * scale));
    lines_ = wrapText(text_, areaWidth, [&](const std::string& s) { return font->measure(s); });

    int textWidth = 0;
    for (const std::string& line : lines_) {
        textWidth = std::max(textWidth, font->measure(line));
    }
    int textHeight = font->lineHeight() * static_cast<int>(lines_.size());
    Image image;
    image.width = std::max(1, areaWidth > 0 ? areaWidth : textWidth);
    image.height = std::max(1, areaHeight > 0 ? areaHeight : textHeight);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 0;
    }
    int top = alignedOffset(image.height - textHeight, static_cast<int>(style_.vertical));
    for (const std::string& line : lines_) {
        Image rendered = font->render(line);
        int left = alignedOffset(image.width - font->measure(line), static_cast<int>(style_.horizontal));
        blit(rendered, image, left, top);
        top += font->lineHeight();
    }
    Size size{image.width / scale, image.height / scale};
    glyphs_ = Sprite::createWithTexture(Texture::create(std::move(image), scale));
    setContentSize(size);
}

void Label::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    if (!glyphs_) {
        return;
    }
    glyphs_->setColor(getColor());
    glyphs_->setGlobalZOrder(getGlobalZOrder());
    if (glyphs_->getName() != getName()) {
        glyphs_->setName(getName());  // so the draw list names the label
    }
    glyphs_->draw(list, transform, opacity);
}

}  // namespace mv
