// libFuzzer target: reading a texture atlas description, whatever its bytes, and placing every region it
// accepts as a slot's image would be placed must not crash, hang or allocate much.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/skeleton/ImageQuad.h"
#include "engine/skeleton/TextureAtlasData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mv::setLogQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mv::skeleton::TextureAtlasParseResult result = mv::skeleton::parseTextureAtlas(text);
    if (!result.data) {
        return 0;
    }
    const mv::skeleton::TextureAtlasData& atlas = *result.data;
    const mv::skeleton::ImageDisplayData centred{};
    for (const mv::skeleton::AtlasRegion& region : atlas.regions) {
        (void)atlas.region(region.name);
        (void)mv::skeleton::placeImage(mv::skeleton::Affine2D{}, centred, region, atlas.width, atlas.height,
                                       1 / atlas.scale);
    }
    return 0;
}
