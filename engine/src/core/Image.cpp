// Pixel access; decoding and encoding PNG files live in the platform piece.
#include "engine/Image.h"

#include "engine/Assert.h"

namespace mv {

Color4B Image::at(int x, int y) const {
    MV_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel outside the image");
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace mv
