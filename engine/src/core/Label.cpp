// Labels: the text is laid out and rasterised once per look (TextCache) and drawn as one white
// texture tinted by the text colour, so a colour change costs no re-rendering; an outline is grown
// from the glyphs' coverage here, so every platform draws the same.
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>

#include "FontFace.h"
#include "ImageFilters.h"
#include "ScreenScale.h"
#include "TextCache.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace mv {

namespace {

// Below this the glyphs are no longer told apart anyway; a label shrinking to nothing stops here.
constexpr int kLeastPixelSize = 4;

// Puts the laid-out lines back into one string with the breaks made explicit, so {"one", "two"}
// becomes "one\ntwo" and no lines at all give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    return text;
}

}  // namespace

bool Label::fontDraws(const std::string& font) {
    constexpr int kProbePixels = 48;
    const std::string path = Files::fullPath(font);
    std::shared_ptr<FontFace> face = FontFace::open(path, kProbePixels);
    if (!face) {
        return false;  // FontFace has said why
    }
    Image line = face->render("Mirvaldex 0123 Мирвалдекс");
    bool inked = false;
    // Pixels are four bytes with alpha last, so the scan reads bytes 3, 7, 11 and so on, and stops
    // at the first that is not zero. A font file that opens but lacks these glyphs can still fail
    // here.
    for (std::size_t alpha = 3; alpha < line.pixels.size() && !inked; alpha += 4) {
        inked = line.pixels[alpha] > 0;
    }
    if (!inked) {
        logError("the font %s draws no text", path.c_str());
    }
    return inked;
}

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

// The colour goes to the node as well as the style, because draw() tints the glyphs with
// getColor() and never reads the style's colour.
bool Label::initWithStyle(const std::string& text, const LabelStyle& style) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    style_ = style;
    setColor(style.color);
    render();
    return true;
}

// An unchanged text returns before render(), which would drop the sprites and make the next draw
// build them again.
void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

// No render() is needed: the new tint is picked up by the next draw, and the outline has a colour
// of its own.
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

const std::vector<std::string>& Label::lines() const {
    return lines_;
}

// Lays the text out at the director's content scale. This rendering alone decides the line breaks
// and the content size; showAt() may later draw the same lines from a smaller one without changing
// either.
void Label::render() {
    float scale = Director::getInstance()->getContentScaleFactor();
    layoutPixelSize_ = static_cast<int>(std::lround(style_.size * scale));
    const RenderedText& rendered = TextCache::instance().get(text_, style_, scale);
    layoutGlyphs_ = rendered.texture;
    lines_ = rendered.lines;
    // Marks no size as shown, so that the next draw builds its sprites from the new layout instead
    // of keeping those of the old text.
    shownPixelSize_ = 0;
    glyphs_.reset();
    outline_.reset();
    // With no texture the label still takes up the area its style asks for, and draw() skips it.
    setContentSize(layoutGlyphs_ ? layoutGlyphs_->contentSize() : style_.area);
}

// The layout's own rendering serves until it would be shrunk to less than half. With a content
// scale of 2 and a size of 20 it has 40 pixels: at 1 screen pixel per unit it stays, at 0.75 the
// text is rendered anew at 15, and at 0.1 the result of 2 is raised to the least size, 4. The
// negated comparison also sends a NaN to the layout's size.
int Label::pixelSizeFor(float screenPixels) const {
    float contentScale = Director::getInstance()->getContentScaleFactor();
    if (!(contentScale > 2.0f * screenPixels)) {
        return layoutPixelSize_;
    }
    return std::max(kLeastPixelSize, static_cast<int>(std::lround(style_.size * screenPixels)));
}

void Label::showAt(int pixelSize) {
    if (pixelSize == shownPixelSize_) {
        return;
    }
    shownPixelSize_ = pixelSize;
    float scale = static_cast<float>(pixelSize) / style_.size;
    // The layout's lines, so a smaller rendering cannot break them elsewhere.
    Ref<Texture> texture = pixelSize == layoutPixelSize_
                               ? layoutGlyphs_
                               : TextCache::instance().get(joined(lines_), style_, scale).texture;
    // draw() has already made sure that the layout's glyphs exist, so the sprite gets a texture
    // even when the smaller rendering fails.
    if (!texture) {
        texture = layoutGlyphs_;
    }
    glyphs_ = Sprite::createWithTexture(texture.get());
    outline_.reset();
    if (style_.outline.width <= 0.0f) {
        return;
    }
    // Grown on the drawn image, in its pixels, and drawn at the same texel size.
    float radius = style_.outline.width * scale;
    // The fade is half the radius but at least one pixel, so thin outlines still have a soft edge.
    // The margin must hold both: an outline of 2 units at scale 2 has radius 4, feather 2 and
    // margin 7.
    float feather = std::max(1.0f, radius / 2.0f);
    outlineMargin_ = static_cast<int>(std::ceil(radius + feather)) + 1;
    outline_ = Sprite::createWithTexture(
        Texture::createPacked(softOutline(texture->image(), radius, feather, outlineMargin_), scale));
}

// Returns the transform for the glyphs' corner and sets `unitsPerTexel`, which draw() and
// drawOutline() both size their sprites with. The layout's texture is stretched over the content
// size and left where it is; a smaller rendering is centred in that size and moved onto whole
// pixels.
Mat4 Label::placeGlyphs(const Mat4& transform, float screenPixels, Vec2& unitsPerTexel) const {
    const Texture& texture = *glyphs_->getTexture();
    const Size& layout = getContentSize();
    Vec2 texels(static_cast<float>(texture.pixelsWide()), static_cast<float>(texture.pixelsHigh()));
    if (&texture == layoutGlyphs_.get()) {
        unitsPerTexel = Vec2(layout.width, layout.height) / texels;
        return transform;
    }
    // One texel to a pixel, unless the text was rendered larger than asked (the least pixel size).
    unitsPerTexel = Vec2(1.0f / std::max(screenPixels, static_cast<float>(kLeastPixelSize) / style_.size));
    Vec2 margin = (Vec2(layout.width, layout.height) - texels * unitsPerTexel) / 2.0f;
    return onWholePixels(glm::translate(transform, Vec3(margin, 0.0f)));
}

void Label::drawOutline(DrawList& list, const Mat4& placed, Vec2 unitsPerTexel, std::uint8_t opacity) {
    const Texture& band = *outline_->getTexture();
    outline_->setContentSize({static_cast<float>(band.pixelsWide()) * unitsPerTexel.x,
                              static_cast<float>(band.pixelsHigh()) * unitsPerTexel.y});
    outline_->setColor(style_.outline.color);
    outline_->setGlobalZOrder(getGlobalZOrder());
    // The band has outlineMargin_ extra texels on each side, so it starts that far before the
    // glyphs' corner to line up with them.
    Mat4 shifted = glm::translate(placed, Vec3(-static_cast<float>(outlineMargin_) * unitsPerTexel, 0.0f));
    outline_->draw(list, shifted, static_cast<std::uint8_t>(opacity * style_.outline.opacity / 255));
}

// The order matters: showAt() picks the sprites that placeGlyphs() measures, and the outline is
// queued before the glyphs so that the letters lie over it.
void Label::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    if (!layoutGlyphs_ || opacity == 0) {
        return;
    }
    float screenPixels = screenPixelsPerUnit(transform);
    showAt(pixelSizeFor(screenPixels));
    Vec2 unitsPerTexel;
    Mat4 placed = placeGlyphs(transform, screenPixels, unitsPerTexel);
    if (outline_) {
        drawOutline(list, placed, unitsPerTexel, opacity);
    }
    const Texture& texture = *glyphs_->getTexture();
    glyphs_->setContentSize({static_cast<float>(texture.pixelsWide()) * unitsPerTexel.x,
                             static_cast<float>(texture.pixelsHigh()) * unitsPerTexel.y});
    // The sprites are not children of the label, so its colour and global order have to be handed
    // to them at each draw.
    glyphs_->setColor(getColor());
    glyphs_->setGlobalZOrder(getGlobalZOrder());
    if (glyphs_->getName() != getName()) {
        glyphs_->setName(getName());  // so the draw list names the label
    }
    glyphs_->draw(list, placed, opacity);
}

}  // namespace mv
