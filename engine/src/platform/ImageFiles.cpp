// PNG decoding and encoding through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Image.h"
#include "engine/Log.h"

namespace mv {

namespace {
// The static makes IMG_Init run once, on the first call. The check lies outside it, so a failed
// start is logged on each later load or save too, and the caller still goes on to try.
void initImageLibrary() {
    static bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!started) {
        logError("PNG support is missing: %s", IMG_GetError());
    }
}
}  // namespace

// Each failure is logged and gives an empty Image. The decoded surface may have any pixel format,
// so it is converted before copying.
Image Image::load(const std::string& path) {
    initImageLibrary();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        logError("cannot load image %s: %s", path.c_str(), IMG_GetError());
        return {};
    }
    // ABGR8888 is bytes R, G, B, A in memory on little- and big-endian alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logError("cannot convert image %s: %s", path.c_str(), SDL_GetError());
        return {};
    }
    // The cast comes first so that the whole product is computed in size_t rather than int.
    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface may pad them: pitch can exceed width * 4,
    // while the image's rows are packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            &image.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        logError("cannot save %s: the image is empty", path.c_str());
        return false;
    }
    initImageLibrary();
    // The surface borrows the pixels without copying them, so it must not outlive this image. SDL
    // asks for a mutable pointer, but saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        logError("cannot save %s: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace mv
