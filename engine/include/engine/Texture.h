// A texture: premultiplied RGBA pixels and their size in design units (pixels / content scale).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace mv {

class Texture : public Object {
public:
    // Premultiplies the image's colours by alpha. Null for an empty image.
    static Texture* create(Image image, float contentScale);
    // A visible magenta-and-white checker that stands in for a missing image.
    static Texture* createPlaceholder(float contentScale);
    ~Texture() override;

    [[nodiscard]] int pixelsWide() const { return image_.width; }
    [[nodiscard]] int pixelsHigh() const { return image_.height; }
    [[nodiscard]] Size contentSize() const;
    [[nodiscard]] const Image& image() const { return image_; }
    [[nodiscard]] bool isPlaceholder() const { return placeholder_; }
    // Unique for the life of the process; renderers key their GPU copies by it.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    // The renderer frees its GPU copy through this when a texture dies.
    static void setDestroyedHook(std::function<void(std::uint64_t serial)> hook);

private:
    Texture() = default;

    Image image_;
    float contentScale_ = 1.0f;
    bool placeholder_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace mv
