// A texture: premultiplied RGBA pixels and their size in design units (pixels / content scale).
//
// Small images can share an atlas page: the texture keeps its own pixels and size, and tells the
// renderer which page to bind and where in it the image lies, so sprites of different small images
// draw in one batch. Nothing outside the renderer needs to know.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace mv {

class TextureAtlas;

class Texture : public Object {
public:
    // Premultiplies the image's colours by alpha. Null for an empty image.
    static Texture* create(Image image, float contentScale);
    // The same, placed in a shared atlas page when the image is small enough to share one.
    static Texture* createPacked(Image image, float contentScale);
    // A visible magenta-and-white checker that stands in for a missing image.
    static Texture* createPlaceholder(float contentScale);
    ~Texture() override;

    [[nodiscard]] int pixelsWide() const { return image_.width; }
    [[nodiscard]] int pixelsHigh() const { return image_.height; }
    [[nodiscard]] Size contentSize() const;
    [[nodiscard]] const Image& image() const { return image_; }
    // The pixels as they were before premultiplying (as near as eight bits allow; black where alpha
    // is 0): what to change for a copy made through create().
    [[nodiscard]] Image straightImage() const;
    [[nodiscard]] bool isPlaceholder() const { return placeholder_; }
    // What to draw from where `texelsPerPixel` of this texture's pixels fall on one screen pixel: this
    // texture up to two, beyond that a copy halved as often as it takes to come within two (made on
    // the CPU once and kept, so every renderer gets it without mipmaps, which WebGL 1 allows only for
    // power-of-two sizes).
    [[nodiscard]] const Texture* reducedFor(float texelsPerPixel) const;
    // Unique for the life of the process; renderers key their GPU copies by it.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    // What a renderer binds: the atlas page holding this image, or the texture itself.
    [[nodiscard]] const Texture& drawnTexture() const { return page_ ? *page_ : *this; }
    // A texture coordinate of this image (0..1, v down) in the drawn texture.
    [[nodiscard]] Vec2 toDrawn(Vec2 uv) const { return uvOffset_ + uv * uvScale_; }
    // For the renderer's copy of a page: the places written since it last asked, in pixels from the
    // top-left corner.
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    [[nodiscard]] std::vector<Region> takeChangedRegions() const {
        return std::exchange(changedRegions_, {});
    }

    // The renderer frees its GPU copy through this when a texture dies.
    static void setDestroyedHook(std::function<void(std::uint64_t serial)> hook);

private:
    friend class TextureAtlas;
    Texture() = default;
    static Texture* createPremultiplied(Image image, float contentScale);

    Image image_;
    float contentScale_ = 1.0f;
    bool placeholder_ = false;
    std::uint64_t serial_ = 0;
    // In a page: the page, where the image lies in it (pixels, border included) and the mapping.
    Ref<Texture> page_;
    int regionX_ = 0;
    int regionY_ = 0;
    Vec2 uvOffset_{0.0f};
    Vec2 uvScale_{1.0f};
    mutable std::vector<Region> changedRegions_;  // a page's, see takeChangedRegions
    mutable std::vector<Ref<Texture>> halvings_;  // halvings_[k] is halved k + 1 times
};

}  // namespace mv
