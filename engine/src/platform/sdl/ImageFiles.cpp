// PNG decoding and encoding through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <utility>

#include "engine/Image.h"
#include "engine/Log.h"
#include "platform/sdl/SurfaceImage.h"

namespace mv {

namespace {
// IMG_Init runs on the first call only, and its result is kept. A failure is logged on every call
// but does not stop the caller from trying.
void initImageLibrary() {
    static bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!started) {
        logError("PNG support is missing: %s", IMG_GetError());
    }
}
}  // namespace

// Examines the start of the file before the decoder sees any of it. Each failure is logged and
// gives an empty Image.
Image Image::load(const std::string& path) {
    initImageLibrary();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        logError("cannot load image %s: %s", path.c_str(), SDL_GetError());
        return {};
    }
    std::string head(kPngHeadSize, '\0');
    // Shrinks the head to the bytes really read, so a file shorter than kPngHeadSize is judged by
    // its true length, not by padding zeros.
    head.resize(SDL_RWread(file, head.data(), 1, head.size()));
    if (std::string problem = pngHeadProblem(head); !problem.empty()) {
        SDL_RWclose(file);
        logError("cannot load image %s: %s", path.c_str(), problem.c_str());
        return {};
    }
    // The head check moved the read position, and the decoder starts from wherever it stands, so
    // go back to the beginning.
    SDL_RWseek(file, 0, RW_SEEK_SET);
    // The 1 hands over the file, which is closed even when decoding fails; only the early return
    // above closes it by hand.
    SDL_Surface* loaded = IMG_LoadTyped_RW(file, 1, "PNG");
    if (!loaded) {
        logError("cannot load image %s: %s", path.c_str(), IMG_GetError());
        return {};
    }
    std::optional<Image> image = imageFromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!image) {
        logError("cannot convert image %s: %s", path.c_str(), SDL_GetError());
        return {};
    }
    return *std::move(image);
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        logError("cannot save %s: the image is empty", path.c_str());
        return false;
    }
    initImageLibrary();
    // Wraps the image's own pixels without a copy, so the surface has to be freed while they still
    // exist. Rows are packed, hence a pitch of width * 4.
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
