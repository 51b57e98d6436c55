// Packing small images into shared pages: free rectangles, cut in two around each placed image.
#include "TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/Assert.h"

namespace mv {

TextureAtlas& TextureAtlas::instance() {
    // Never destroyed: textures may die after static destruction has begun.
    static auto* atlas = new TextureAtlas();
    return *atlas;
}

bool TextureAtlas::fits(const Image& image) {
    return !image.empty() && image.width <= kMaxSide && image.height <= kMaxSide &&
           image.width * image.height <= kMaxArea;
}

void TextureAtlas::place(Texture& texture) {
    const Image& image = texture.image_;
    MV_ASSERT(fits(image), "an image too large for an atlas page");
    const int width = image.width + 2;
    const int height = image.height + 2;
    Region region;
    Page* page = nullptr;
    // Any page will do, whatever the image's scale: a page is only bound, never sized on screen.
    for (Page& candidate : pages_) {
        if (take(candidate, width, height, region)) {
            page = &candidate;
            break;
        }
    }
    if (!page) {
        page = &newPage();
        [[maybe_unused]] bool placed = take(*page, width, height, region);
        MV_ASSERT(placed, "a fresh page holds any image that fits");
    }
    page->used.push_back(region);
    Texture& pageTexture = *page->texture;
    copyWithBorder(image, pageTexture.image_, region.x + 1, region.y + 1);
    pageTexture.changedRegions_.push_back(region);
    const Vec2 side(static_cast<float>(kPageWidth), static_cast<float>(kPageHeight));
    texture.page_ = page->texture;
    texture.regionX_ = region.x;
    texture.regionY_ = region.y;
    texture.uvOffset_ = Vec2(static_cast<float>(region.x + 1), static_cast<float>(region.y + 1)) / side;
    texture.uvScale_ = Vec2(static_cast<float>(image.width), static_cast<float>(image.height)) / side;
}

void TextureAtlas::remove(const Texture& texture) {
    auto page = std::find_if(pages_.begin(), pages_.end(),
                             [&](const Page& p) { return p.texture.get() == texture.page_.get(); });
    if (page == pages_.end()) {
        return;
    }
    auto used = std::find_if(page->used.begin(), page->used.end(), [&](const Region& r) {
        return r.x == texture.regionX_ && r.y == texture.regionY_;
    });
    MV_ASSERT(used != page->used.end(), "a texture's region is not in its page");
    page->free.push_back(*used);
    page->used.erase(used);
    if (page->used.empty()) {
        pages_.erase(page);
    }
}

bool TextureAtlas::take(Page& page, int width, int height, Region& region) {
    // The free rectangle that leaves the least over on its shorter side, then on its longer one: a
    // place given back is taken again by an image of its size.
    auto best = page.free.end();
    std::pair<int, int> bestWaste{std::numeric_limits<int>::max(), 0};
    for (auto it = page.free.begin(); it != page.free.end(); ++it) {
        if (it->width >= width && it->height >= height) {
            int across = it->width - width;
            int down = it->height - height;
            std::pair<int, int> waste{std::min(across, down), std::max(across, down)};
            if (waste < bestWaste) {
                best = it;
                bestWaste = waste;
            }
        }
    }
    if (best == page.free.end()) {
        return false;
    }
    const Region chosen = *best;
    page.free.erase(best);
    region = {chosen.x, chosen.y, width, height};
    // The rest in two, cut so that the larger piece is as large as it can be: room stays for the tall
    // and the wide images still to come, whatever order they come in.
    const int across = chosen.width - width;
    const int down = chosen.height - height;
    const bool cutAcross =
        std::max(across * height, chosen.width * down) > std::max(across * chosen.height, width * down);
    const Region right{chosen.x + width, chosen.y, across, cutAcross ? height : chosen.height};
    const Region below{chosen.x, chosen.y + height, cutAcross ? chosen.width : width, down};
    for (const Region& piece : {right, below}) {
        if (piece.width > 0 && piece.height > 0) {
            page.free.push_back(piece);
        }
    }
    return true;
}

TextureAtlas::Page& TextureAtlas::newPage() {
    Image blank{kPageWidth, kPageHeight,
                std::vector<std::uint8_t>(static_cast<std::size_t>(kPageWidth) * kPageHeight * 4)};
    Page page;
    page.texture = Texture::createPremultiplied(std::move(blank), 1.0f);
    page.free.push_back({0, 0, kPageWidth, kPageHeight});
    pages_.push_back(std::move(page));
    return pages_.back();
}

void TextureAtlas::copyWithBorder(const Image& image, Image& page, int left, int top) {
    const auto pageRow = static_cast<std::size_t>(page.width) * 4;
    const auto imageRow = static_cast<std::size_t>(image.width) * 4;
    for (int y = -1; y <= image.height; ++y) {
        const int from = std::clamp(y, 0, image.height - 1);
        const std::uint8_t* source = &image.pixels[static_cast<std::size_t>(from) * imageRow];
        std::uint8_t* row = &page.pixels[static_cast<std::size_t>(top + y) * pageRow];
        std::uint8_t* inside = row + static_cast<std::size_t>(left) * 4;
        std::memcpy(inside, source, imageRow);
        std::memcpy(inside - 4, source, 4);
        std::memcpy(inside + imageRow, source + imageRow - 4, 4);
    }
}

}  // namespace mv
