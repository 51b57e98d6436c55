// Sprites: one textured quad in world coordinates per frame.
#include "engine/Sprite.h"

#include "ScreenScale.h"
#include "engine/DrawList.h"
#include "engine/TextureCache.h"

namespace mv {

// Takes a texture from the cache or the caller, sizes the node to it, and on each draw rebuilds
// one quad from the node's transform. The same transform decides how far the texture is reduced
// before the quad goes to the draw list.
Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::instance().get(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    return adopt(sprite, sprite->initWithTexture(texture));
}

bool Sprite::initWithTexture(Texture* texture) {
    if (texture == nullptr) {
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::instance().get(file));
}

void Sprite::setTexture(Texture* texture) {
    // A null texture is allowed here: the size becomes zero and draw() adds nothing.
    texture_ = texture;
    setContentSize(texture ? texture->contentSize() : Size{});
}

float Sprite::texelsPerPixel(const Mat4& transform) const {
    float width = getContentSize().width;
    float pixels = screenPixelsPerUnit(transform);
    // An image 400 texels wide shown 200 units wide at 1 pixel per unit gives 2. The fallback of 1
    // avoids dividing by zero and keeps the full image.
    return width > 0.0f && pixels > 0.0f ? static_cast<float>(texture_->pixelsWide()) / width / pixels : 1.0f;
}

void Sprite::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    if (!texture_ || opacity == 0) {
        return;
    }
    const Size& size = getContentSize();
    const Color3B& tint = getColor();
    // The tint is multiplied by opacity to match premultiplied texture pixels: 200 at opacity 128
    // becomes 100.
    Color4B color{static_cast<std::uint8_t>(tint.r * opacity / 255),
                  static_cast<std::uint8_t>(tint.g * opacity / 255),
                  static_cast<std::uint8_t>(tint.b * opacity / 255), opacity};
    auto corner = [&](float x, float y, float u, float v) {
        Vec4 p = transform * Vec4(x, y, 0.0f, 1.0f);
        return QuadVertex{Vec3(p.x, p.y, p.z), color, Vec2(u, v)};
    };
    // Image rows run top to bottom, so v = 0 is the top edge.
    quad_.bottomLeft = corner(0.0f, 0.0f, 0.0f, 1.0f);
    quad_.bottomRight = corner(size.width, 0.0f, 1.0f, 1.0f);
    quad_.topLeft = corner(0.0f, size.height, 0.0f, 0.0f);
    quad_.topRight = corner(size.width, size.height, 1.0f, 0.0f);
    // The command receives the address of quad_, so the quad is a member that outlives this call.
    command_.init(getGlobalZOrder(), texture_->reducedFor(texelsPerPixel(transform)), blend_, &quad_, 1);
    list.add(command_, this);
}

}  // namespace mv
