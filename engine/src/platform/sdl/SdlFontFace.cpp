// Fonts through SDL2_ttf: one open font per file and pixel size, kept for the life of the program.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/FontFace.h"
#include "engine/Log.h"
#include "platform/sdl/SurfaceImage.h"

namespace mv {

namespace {

class SdlFontFace : public FontFace {
public:
    SdlFontFace(TTF_Font* font, std::string path) : font_(font), path_(std::move(path)) {}
    ~SdlFontFace() override { TTF_CloseFont(font_); }

    int measure(const std::string& utf8) const override {
        int width = 0;
        if (utf8.empty() || TTF_SizeUTF8(font_, utf8.c_str(), &width, nullptr) != 0) {
            return 0;
        }
        return width;
    }

    int lineHeight() const override { return TTF_FontLineSkip(font_); }

    Image render(const std::string& utf8) const override {
        if (utf8.empty()) {
            return {};
        }
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            // A damaged font fails every label alike: once per font says all there is to say.
            static std::set<std::string> reported;
            if (reported.insert(path_).second) {
                logError("cannot render text with the font %s (first \"%s\"): %s", path_.c_str(),
                         escapedPrefix(utf8).c_str(), TTF_GetError());
            }
            return {};
        }
        std::optional<Image> image = imageFromSurface(rendered);
        SDL_FreeSurface(rendered);
        return image ? *std::move(image) : Image{};
    }

private:
    TTF_Font* font_;
    std::string path_;
};

bool startFontLibrary() {
    static bool started = TTF_Init() == 0;
    if (!started) {
        logError("cannot start the font library: %s", TTF_GetError());
    }
    return started;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize) {
    // Opening parses the whole file: a font is opened once and kept, not once per label.
    static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> openFonts;
    static std::set<std::string> reported;
    if (!startFontLibrary() || pixelSize <= 0) {
        return nullptr;
    }
    auto key = std::make_pair(path, pixelSize);
    if (auto found = openFonts.find(key); found != openFonts.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (reported.insert(path).second) {
            logError("cannot open font %s: %s", path.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    auto face = std::make_shared<SdlFontFace>(font, path);
    openFonts[key] = face;
    return face;
}

}  // namespace mv
