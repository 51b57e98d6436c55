// PNG decoding and encoding through stb_image and stb_image_write.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace mv {

// Turns PNG bytes read through Files into four-channel pixels, and writes such pixels back out as
// a PNG. Loading runs the bytes through pngHeadProblem before stb decodes them, and a failed read,
// check or decode gives a default Image. Saving hands the path straight to stb and reports failure
// as false.
Image Image::load(const std::string& path) {
    std::optional<std::string> bytes = Files::read(path);
    if (!bytes) {
        return {};
    }
    if (std::string problem = pngHeadProblem(*bytes); !problem.empty()) {
        logError("cannot load image %s: %s", path.c_str(), problem.c_str());
        return {};
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb deliver four bytes a pixel whatever the file holds, so channels
    // plays no part in the size below: 2 by 3 pixels take 24 bytes.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                             static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (!decoded) {
        logError("cannot load image %s: %s", path.c_str(), stbi_failure_reason());
        return {};
    }
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    std::memcpy(image.pixels.data(), decoded, image.pixels.size());
    stbi_image_free(decoded);
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        logError("cannot save %s: the image is empty", path.c_str());
        return false;
    }
    // The final argument is the distance between rows in bytes: the rows are packed without
    // padding.
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        logError("cannot save %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace mv
