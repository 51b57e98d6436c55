// The grey look: one formula for colours, images and textures.
#include "engine/ui/GreyLook.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/TextureCache.h"

namespace mv {

namespace {

std::uint8_t dimmed(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const int luminance = (299 * r + 587 * g + 114 * b) / 1000;
    return static_cast<std::uint8_t>(110 + luminance * 100 / 255);
}

}  // namespace

Color3B greyColor(const Color3B& color) {
    const std::uint8_t y = dimmed(color.r, color.g, color.b);
    return {y, y, y};
}

Image greyImage(Image image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const std::uint8_t y = dimmed(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]);
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = y;
    }
    return image;
}

Texture* greyTexture(const Texture& texture) {
    // Greyed from the straight colours: createPacked premultiplies, so greying the texture's own
    // pixels would fade soft edges twice, to a dark fringe.
    return TextureCache::instance().getMade("grey " + std::to_string(texture.serial()), [&texture] {
        const Size size = texture.contentSize();
        const float scale = size.width > 0.0f ? static_cast<float>(texture.pixelsWide()) / size.width : 1.0f;
        return Texture::createPacked(greyImage(texture.straightImage()), scale);
    });
}

}  // namespace mv
