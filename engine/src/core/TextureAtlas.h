// Atlas pages that small images share, so that sprites of different images batch into one draw. Each
// image is copied in with a one-pixel border of its own edge pixels, so linear filtering at its edges
// reads what clamping to the edge would. Space is given back when an image's texture dies, and a page
// goes when nothing lies in it any more.
#pragma once

#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace mv {

class TextureAtlas {
public:
    // Pages are a power of two wide and high, so the coordinates of an image's corners are exact; one
    // page holds every small image of the game and the texts of a scene, so a scene draws from one.
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 1024;
    // What is packed: images no longer than this on either side and no larger than this in all.
    static constexpr int kMaxSide = 512;
    static constexpr int kMaxArea = 256 * 256;

    static TextureAtlas& instance();

    [[nodiscard]] static bool fits(const Image& image);
    // Copies the (premultiplied) image into a page and points `texture` at it.
    void place(Texture& texture);
    // The space of a dying texture, given back.
    void remove(const Texture& texture);
    [[nodiscard]] std::size_t pageCount() const { return pages_.size(); }

private:
    // Places in a page, in pixels from its top-left corner, as the page reports those it wrote.
    using Region = Texture::Region;
    struct Page {
        Ref<Texture> texture;
        std::vector<Region> free;
        std::vector<Region> used;
    };

    static bool take(Page& page, int width, int height, Region& region);
    Page& newPage();
    static void copyWithBorder(const Image& image, Image& page, int left, int top);

    std::vector<Page> pages_;
};

}  // namespace mv
