// Reads "*_tex.json" atlas descriptions.
#include "engine/skeleton/TextureAtlasData.h"

#include <algorithm>

#include "skeleton/JsonFields.h"

namespace mv::skeleton {

namespace {

// The region's own rectangle may not be negative, but the frame offsets and sizes are not checked
// and may be.
AtlasRegion readRegion(const Json& entry) {
    AtlasRegion region;
    region.name = textField(entry, "name");
    // The name is the only key TextureAtlasData::region searches by, so a region without one could
    // not be found on purpose.
    if (region.name.empty()) {
        throw FormatError("no name");
    }
    region.x = integerField(entry, "x", 0);
    region.y = integerField(entry, "y", 0);
    region.width = integerField(entry, "width", 0);
    region.height = integerField(entry, "height", 0);
    region.rotated = flagField(entry, "rotated", false);
    region.frameX = integerField(entry, "frameX", 0);
    region.frameY = integerField(entry, "frameY", 0);
    region.frameWidth = integerField(entry, "frameWidth", 0);
    region.frameHeight = integerField(entry, "frameHeight", 0);
    if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0) {
        throw FormatError("a negative rectangle");
    }
    return region;
}

}  // namespace

// Searches linearly and returns the first match, so a later region with a repeated name is hidden.
// The pointer refers into `regions`: it is null when nothing matches, and it stops being valid
// when the atlas is destroyed or the vector reallocates.
const AtlasRegion* TextureAtlasData::region(const std::string& regionName) const {
    auto found = std::find_if(regions.begin(), regions.end(),
                              [&](const AtlasRegion& region) { return region.name == regionName; });
    return found == regions.end() ? nullptr : &*found;
}

TextureAtlasParseResult parseTextureAtlas(std::string_view json) {
    try {
        const Json file = parseObject(json);
        auto atlas = std::make_shared<TextureAtlasData>();
        atlas->name = textField(file, "name");
        atlas->imagePath = textField(file, "imagePath");
        // An atlas must name its image, whereas a missing width or height merely becomes 0.
        if (atlas->imagePath.empty()) {
            return {nullptr, "no imagePath"};
        }
        atlas->width = integerField(file, "width", 0);
        atlas->height = integerField(file, "height", 0);
        atlas->scale = numberField(file, "scale", 1);
        // Zero is refused along with negative values; a missing scale counts as 1.
        if (atlas->scale <= 0) {
            return {nullptr, "scale must be positive"};
        }
        // One bad region throws out of this loop and fails the whole atlas.
        forEachElement(arrayField(file, "SubTexture"), "SubTexture",
                       [&](const Json& entry) { atlas->regions.push_back(readRegion(entry)); });
        return {std::move(atlas), ""};
    } catch (const FormatError& error) {
        return {nullptr, error.what()};
    }
}

}  // namespace mv::skeleton
