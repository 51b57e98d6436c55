// A texture atlas as described by a "*_tex.json" export: named regions of one image.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mv::skeleton {

struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels as stored in the image
    bool rotated = false;                     // stored turned 90 degrees clockwise
    // The untrimmed image and where the stored pixels sit in it (offsets are zero or negative).
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;

    [[nodiscard]] bool trimmed() const { return frameWidth > 0 && frameHeight > 0; }
    // Size of the stored pixels once turned upright.
    [[nodiscard]] int uprightWidth() const { return rotated ? height : width; }
    [[nodiscard]] int uprightHeight() const { return rotated ? width : height; }
};

struct TextureAtlasData {
    std::string name;
    std::string imagePath;      // relative to the atlas description
    int width = 0, height = 0;  // 0 when the description leaves it to the image
    float scale = 1;            // armature units per texture pixel are 1 / scale
    std::vector<AtlasRegion> regions;

    [[nodiscard]] const AtlasRegion* region(const std::string& regionName) const;
};

struct TextureAtlasParseResult {
    std::shared_ptr<const TextureAtlasData> data;  // null when the text could not be read
    std::string error;
};

[[nodiscard]] TextureAtlasParseResult parseTextureAtlas(std::string_view json);

}  // namespace mv::skeleton
