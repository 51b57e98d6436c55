// Labels: the text is laid out and rasterised once per look (TextCache) and drawn as one white
// texture tinted by the text colour, so a colour change costs no re-rendering.
#include "engine/Label.h"

#include "TextCache.h"
#include "engine/Director.h"

namespace mv {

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
    const RenderedText& rendered =
        TextCache::instance().get(text_, style_, Director::getInstance()->getContentScaleFactor());
    lines_ = rendered.lines;
    if (!rendered.texture) {
        glyphs_.reset();
        setContentSize(style_.area);
        return;
    }
    glyphs_ = Sprite::createWithTexture(rendered.texture.get());
    setContentSize(rendered.texture->contentSize());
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
