// Textures: premultiplied pixels with a size in design units.
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

#include "ImageFilters.h"
#include "RendererSerials.h"
#include "TextureAtlas.h"

namespace mv {

namespace {
// Holds pixels with colour already multiplied by alpha, and each creation path ends in
// createPremultiplied(), which rejects empty images and scales that are not positive. Small images
// are also copied into a shared atlas page, whose space the destructor gives back. Smaller copies
// for reduced drawing are made on demand and kept with the texture.
void premultiply(Image& image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        unsigned alpha = image.pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 100, where plain
            // division would give 99.
            image.pixels[i + c] = static_cast<std::uint8_t>((image.pixels[i + c] * alpha + 127) / 255);
        }
    }
}

std::uint8_t unpremultiplied(unsigned channel, unsigned alpha) {
    // Zero alpha has no colour left to recover, and the cap covers channels greater than their
    // alpha.
    return alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (channel * 255 + alpha / 2) / alpha));
}

Texture* packedIfSmall(Texture* texture) {
    // Null passes through, so a failed creation reaches the caller as null.
    if (texture && TextureAtlas::fits(texture->image())) {
        TextureAtlas::instance().place(*texture);
    }
    return texture;
}
}  // namespace

Texture* Texture::create(Image image, float contentScale) {
    premultiply(image);
    return createPremultiplied(std::move(image), contentScale);
}

Texture* Texture::createPremultiplied(Image image, float contentScale) {
    auto* texture = new Texture();
    bool ok = !image.empty() && contentScale > 0.0f;
    if (ok) {
        texture->image_ = std::move(image);
        texture->contentScale_ = contentScale;
        // Taken only for an accepted image; the destructor reports no serial of 0.
        texture->serial_ = RendererSerials::of<Texture>().next();
    }
    return adopt(texture, ok);
}

Texture* Texture::createPacked(Image image, float contentScale) {
    return packedIfSmall(create(std::move(image), contentScale));
}

Texture* Texture::createPlaceholder(float contentScale) {
    constexpr int kSide = 64;
    constexpr int kCell = 16;
    Image image{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            std::uint8_t* p = &image.pixels[(y * kSide + x) * 4];
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    Texture* texture = create(std::move(image), contentScale);
    texture->placeholder_ = true;
    return texture;
}

Texture::~Texture() {
    if (page_) {
        TextureAtlas::instance().remove(*this);
    }
    if (serial_ != 0) {
        RendererSerials::of<Texture>().destroyed(serial_);
    }
}

Image Texture::straightImage() const {
    // Works on a copy, leaving the stored pixels premultiplied.
    Image image = image_;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const std::uint8_t alpha = image.pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            image.pixels[i + c] = unpremultiplied(image.pixels[i + c], alpha);
        }
    }
    return image;
}

Size Texture::contentSize() const {
    return {static_cast<float>(image_.width) / contentScale_,
            static_cast<float>(image_.height) / contentScale_};
}

const Texture* Texture::reducedFor(float texelsPerPixel) const {
    // The negated test also sends NaN here, before it can reach the logarithm.
    if (!(texelsPerPixel > 2.0f)) {
        return this;
    }
    // Picks enough halvings to get down to 2 texels per pixel or fewer: 5 gives ceil(log2(2.5)) =
    // 2, leaving 1.25.
    auto level = static_cast<std::size_t>(std::ceil(std::log2(texelsPerPixel / 2.0f)));
    while (halvings_.size() < level) {
        const Texture& larger = halvings_.empty() ? *this : *halvings_.back();
        if (larger.pixelsWide() == 1 && larger.pixelsHigh() == 1) {
            break;
        }
        // Rounding up turns 5 into 3 and keeps a side of 1 at 1, so no side reaches zero.
        int width = (larger.pixelsWide() + 1) / 2;
        int height = (larger.pixelsHigh() + 1) / 2;
        // Packed like small images so reduced sprites still batch with the rest; a copy keeps this
        // texture's content scale to share its pages (its own content size is never used: it is only
        // drawn in this texture's place).
        halvings_.emplace_back(
            packedIfSmall(createPremultiplied(areaDownscaled(larger.image_, width, height), contentScale_)));
    }
    // Entry 0 is the first halving, hence the minus one. The chain may end early at a single
    // pixel, so the level is capped to what exists.
    return halvings_.empty() ? this : halvings_[std::min(level, halvings_.size()) - 1].get();
}

void Texture::setDestroyedHook(std::function<void(std::uint64_t)> hook) {
    RendererSerials::of<Texture>().setDestroyedHook(std::move(hook));
}

}  // namespace mv
