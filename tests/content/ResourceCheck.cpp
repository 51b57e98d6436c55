// Decodes resources with the engine's image loader and the libraries its audio and text use, so that a
// file that passes here loads in the game.
#include "ResourceCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Mp3Frames.h"
#include "state/ShownGlyphs.h"
#include "state/Texts.h"

namespace mv::content {
namespace fs = std::filesystem;
namespace {

// Turns a resource's name into a fault text, where an empty string means the file passed.
// checkResource picks a checker by extension, or by folder for record files, and puts the name
// before the phrase that the checker returns. decodePng and decodeSound also hand the decoded data
// to callers, giving nullopt and filling `fault` on failure. SDL_ttf must be initialised before a
// font is checked, and the mixer opened for 16-bit mono before a sound is.
constexpr int kLargestImage = 4096;

// Binary mode keeps the bytes as they are on disk, which the signature, frame and size checks
// depend on. An empty file gives an empty string, while nullopt means that it could not be opened.
std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string checkPng(const fs::path& file) {
    std::string fault;
    const auto image = decodePng(file, fault);
    return image ? "" : fault;
}

std::string checkMp3(const fs::path& file) {
    const auto bytes = readFile(file);
    if (!bytes) {
        return "cannot be read";
    }
    // The frame scan comes before the decoder, because decoders may skip over damaged frames and
    // still succeed.
    const Mp3Scan scan = scanMp3(*bytes);
    if (!scan.fault.empty()) {
        return "not a clean MP3: " + scan.fault;
    }
    std::string fault;
    const auto pcm = decodeSound(file, fault);
    if (!pcm) {
        return fault;
    }
    return pcm->samples.empty() ? "decodes to no sound" : "";
}

// Every character the game and its page show, in every language, and each text drawn whole.
std::string checkFont(const fs::path& file) {
    // The smart pointer closes the font on every early return below.
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(file.c_str(), 40), TTF_CloseFont);
    if (!font) {
        return std::string("not a font: ") + TTF_GetError();
    }
    // Glyphs are looked up first because SDL_ttf draws a missing one as a box instead of failing,
    // so drawing the texts would not reveal the gap.
    for (char32_t c : shownGlyphs()) {
        if (!TTF_GlyphIsProvided32(font.get(), c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return std::string("has no glyph for ") + code;
        }
    }
    for (const TextEntry& entry : textTable()) {
        for (const LanguageText& text : entry.texts) {
            SDL_Surface* drawn =
                TTF_RenderUTF8_Blended(font.get(), text.text.c_str(), SDL_Color{0, 0, 0, 255});
            if (drawn == nullptr) {
                return "cannot draw \"" + text.text + "\": " + TTF_GetError();
            }
            // The caller owns the surface, so without this each text in each language would leak
            // one.
            SDL_FreeSurface(drawn);
        }
    }
    return "";
}

std::string checkJson(const fs::path& file) {
    const auto bytes = readFile(file);
    if (!bytes) {
        return "cannot be read";
    }
    // With exceptions turned off, bad JSON comes back as a discarded value. The root must be an
    // object before the lookups by key below.
    const auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return "is not a JSON object";
    }
    const std::string stem = file.stem().string();
    if (stem.ends_with("_ske")) {
        const auto armatures = json.find("armature");
        if (armatures == json.end() || !armatures->is_array() || armatures->empty()) {
            return "is a skeleton without an armature";
        }
    }
    if (stem.ends_with("_tex")) {
        // The end checks come before the iterators are followed, and is_string before get, which
        // would throw on another type.
        const auto image = json.find("imagePath");
        const auto parts = json.find("SubTexture");
        if (image == json.end() || !image->is_string() || parts == json.end() || !parts->is_array() ||
            parts->empty()) {
            return "is an atlas without imagePath or SubTexture";
        }
        // The texture path is taken relative to the atlas's own folder, not the resource root.
        const fs::path texture = file.parent_path() / image->get<std::string>();
        if (const std::string fault = checkPng(texture); !fault.empty()) {
            return "has a texture " + texture.filename().string() + " that " + fault;
        }
    }
    return "";
}

// Record files are whole 16-byte blocks.
std::string checkRecordFile(const fs::path& file) {
    const auto bytes = readFile(file);
    if (!bytes) {
        return "cannot be read";
    }
    // Empty is tested apart because 0 % 16 is 0 and would pass; 32 bytes pass, 33 do not.
    if (bytes->empty() || bytes->size() % 16 != 0) {
        return "is " + std::to_string(bytes->size()) + " bytes, not a whole number of 16-byte blocks";
    }
    return "";
}

}  // namespace

std::optional<Image> decodePng(const fs::path& file, std::string& fault) {
    const auto bytes = readFile(file);
    if (!bytes) {
        fault = "cannot be read";
        return std::nullopt;
    }
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    // Another format under a .png name stops here, before the loader sees it. A file shorter than
    // the signature compares as different, since compare clamps the length.
    if (bytes->compare(0, kSignature.size(), kSignature) != 0) {
        fault = "has no PNG signature";
        return std::nullopt;
    }
    Image image = Image::load(file.string());
    if (image.empty()) {
        fault = std::string("does not decode: ") + IMG_GetError();
        return std::nullopt;
    }
    // A side of 4096 still passes, 4097 does not.
    if (image.width > kLargestImage || image.height > kLargestImage) {
        fault = "has an unlikely size " + std::to_string(image.width) + " x " + std::to_string(image.height);
        return std::nullopt;
    }
    return image;
}

std::optional<Pcm> decodeSound(const fs::path& file, std::string& fault) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_LoadWAV converts sound to the format the mixer is open in, so this check is what makes
    // the int16_t cast below right and one value equal one sample. Mix_QuerySpec gives 0 when the
    // mixer is not open.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 1) {
        fault = "cannot be decoded: the mixer is not open for 16-bit mono";
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        fault = std::string("does not decode: ") + Mix_GetError();
        return std::nullopt;
    }
    Pcm pcm;
    // This is the mixer's rate, which the samples now have, not the rate stored in the file.
    pcm.rate = rate;
    const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
    // `alen` counts bytes, so 88200 bytes make 44100 samples. They are copied before the chunk is
    // freed, because `first` points into its buffer.
    pcm.samples.assign(first, first + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return pcm;
}

std::string checkResource(const fs::path& root, const std::string& name) {
    const fs::path file = root / name;
    if (!fs::is_regular_file(file)) {
        return name + ": missing";
    }
    const std::string ext = file.extension().string();
    std::string fault;
    // The extension is matched first and by exact case, so a .json under res/ is checked as JSON,
    // not as a record file, and .PNG outside res/ is refused.
    if (ext == ".png") {
        fault = checkPng(file);
    } else if (ext == ".mp3") {
        fault = checkMp3(file);
    } else if (ext == ".ttf") {
        fault = checkFont(file);
    } else if (ext == ".json") {
        fault = checkJson(file);
    } else if (name.starts_with("res/")) {
        fault = checkRecordFile(file);
    } else {
        fault = "is of a kind the game does not load";
    }
    return fault.empty() ? "" : name + ": " + fault;
}

}  // namespace mv::content
