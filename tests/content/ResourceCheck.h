// Loads a resource for real, by its kind, and says what is wrong with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace mv::content {

struct Pcm {
    int rate = 0;
    std::vector<int16_t> samples;  // mono

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// A PNG file (signature checked, decoded whole by the engine's loader); nothing and a fault otherwise.
std::optional<Image> decodePng(const std::filesystem::path& file, std::string& fault);

// A sound decoded to 16-bit mono at the mixer's rate; needs the mixer open (SdlLibraries).
std::optional<Pcm> decodeSound(const std::filesystem::path& file, std::string& fault);

// Empty when the resource `name` under `root` exists and decodes as its kind needs (PNG, MP3, TrueType
// font, skeleton or atlas JSON with its texture, record file); otherwise one line naming the file.
std::string checkResource(const std::filesystem::path& root, const std::string& name);

}  // namespace mv::content
