// Pixel access; decoding and encoding PNG files live in the platform piece.
#include "engine/Image.h"

#include "engine/Assert.h"

namespace mv {

// Reads single RGBA pixels, stored row by row at four bytes each, and checks the head of a PNG,
// signature, IHDR tag and claimed size, before any pixels are decoded.
Color4B Image::at(int x, int y) const {
    MV_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel outside the image");
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (char byte : bytes.substr(0, 4)) {
        // The cast keeps bytes from 0x80 up from sign-extending over the higher bits; 00 00 01 00
        // gives 256.
        value = value << 8 | static_cast<std::uint8_t>(byte);
    }
    return value;
}

}  // namespace

std::string Image::pngHeadProblem(std::string_view head) {
    // The length is tested first, so the reads at offsets 12, 16 and 20 follow only on a long
    // enough head.
    if (head.size() < kPngHeadSize || head.substr(0, kPngSignature.size()) != kPngSignature ||
        head.substr(12, 4) != "IHDR") {
        return "it is not a PNG";
    }
    std::uint32_t claimedWidth = bigEndian(head.substr(16));
    std::uint32_t claimedHeight = bigEndian(head.substr(20));
    if (claimedWidth > kMaxSide || claimedHeight > kMaxSide) {
        return "it claims " + std::to_string(claimedWidth) + " x " + std::to_string(claimedHeight) +
               " pixels, beyond the " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
               " an image may have";
    }
    return "";
}

}  // namespace mv
