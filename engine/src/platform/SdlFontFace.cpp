// Fonts through SDL2_ttf: one open font per file and pixel size while any label uses it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <set>

#include "core/FontFace.h"
#include "engine/Log.h"

namespace mv {

namespace {

// Owns the open TTF_Font and closes it on destruction, which happens when the last shared pointer
// handed out by FontFace::open goes.
class SdlFontFace : public FontFace {
public:
    explicit SdlFontFace(TTF_Font* font) : font_(font) {}
    ~SdlFontFace() override { TTF_CloseFont(font_); }

    // Width in pixels of the text on one line. Empty text and a failed measurement both give 0.
    int measure(const std::string& utf8) const override {
        int width = 0;
        if (utf8.empty() || TTF_SizeUTF8(font_, utf8.c_str(), &width, nullptr) != 0) {
            return 0;
        }
        return width;
    }

    // The font's recommended distance from one baseline to the next, which may differ from the
    // height of its glyphs.
    int lineHeight() const override { return TTF_FontLineSkip(font_); }

    // Draws white glyphs whose alpha holds the smooth edges. Empty text gives an empty image
    // without an error, as does a failed conversion; a failed rendering is also logged.
    Image render(const std::string& utf8) const override {
        if (utf8.empty()) {
            return {};
        }
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            logError("cannot render text \"%s\": %s", utf8.c_str(), TTF_GetError());
            return {};
        }
        // Puts the bytes in the order R, G, B, A, whatever format the font library produced.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) {
            return {};
        }
        Image image{rgba->w, rgba->h,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
        SDL_LockSurface(rgba);
        // The surface's pitch may include padding, so each row is copied to its packed place by
        // itself.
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

private:
    TTF_Font* font_;
};

// TTF_Init is tried once and its result kept, so after a failure every FontFace::open returns
// null.
bool startFontLibrary() {
    static bool started = TTF_Init() == 0;
    if (!started) {
        logError("cannot start the font library: %s", TTF_GetError());
    }
    return started;
}

}  // namespace

// The map holds weak pointers, so it keeps no font open by itself: once the last user lets go, the
// next request opens the file again. Sizes 24 and 32 of one file are two separate fonts.
std::shared_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> openFonts;
    static std::set<std::string> reported;
    if (!startFontLibrary() || pixelSize <= 0) {
        return nullptr;
    }
    auto key = std::make_pair(path, pixelSize);
    // An unseen key gets an empty entry here, and an expired one locks to null too, so both go on
    // to open the file.
    if (auto shared = openFonts[key].lock()) {
        return shared;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Logged once per path, whatever the size. The failure itself is not remembered, so a
        // later call tries the file again.
        if (reported.insert(path).second) {
            logError("cannot open font %s: %s", path.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    auto face = std::make_shared<SdlFontFace>(font);
    openFonts[key] = face;
    return face;
}

}  // namespace mv
