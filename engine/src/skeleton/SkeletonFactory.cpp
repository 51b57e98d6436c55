// Loading skeleton data and atlases from resources, and building displays from them.
#include "engine/skeleton/SkeletonFactory.h"

#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ResourcePath.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/SkeletonParser.h"

namespace mv::skeleton {

// Keeps skeleton data and texture atlases that were loaded from files, each under a name, and
// builds armature displays out of them. Loading reads and parses a file, then stores the result
// with its load scale; building looks up the skeleton, the armature, the skin and the atlas by
// name and matches the skin's displays with atlas regions. Both skeleton and atlas therefore have
// to be loaded before a display is built, though in either order. Loading reports failure by
// returning false, while building logs what is missing and still returns what
// `ArmatureDisplay::create` gives.
SkeletonFactory& SkeletonFactory::getInstance() {
    static SkeletonFactory factory;
    return factory;
}

// The scale goes into the parser, which applies it to positions, and is also stored, because
// `resolveImages` needs it again to size the images to match.
bool SkeletonFactory::loadSkeletonData(const std::string& file, const std::string& name, float scale) {
    const std::optional<std::string> text = Files::read(Files::fullPath(file), kMaxSkeletonBytes);
    if (!text) {
        return false;  // Files has logged the file
    }
    SkeletonParseResult result = parseSkeleton(*text, scale);
    if (!result.data) {
        logError("skeleton: %s: %s", file.c_str(), result.error.c_str());
        return false;
    }
    // Features that are not drawn are logged but do not fail the load; the data is stored all the
    // same.
    if (!result.notDrawn.empty()) {
        logError("skeleton: %s: not drawn: %s", file.c_str(), result.notDrawn.c_str());
    }
    // The key is copied out before the next line moves the data away. Without a given name the
    // data is stored under the name in the file.
    const std::string key = name.empty() ? result.data->name : name;
    // Loading under a name already in use replaces the entry. Whoever holds the former data
    // through `getSkeletonData` keeps it alive and unchanged.
    skeletons_[key] = {std::move(result.data), scale};
    return true;
}

// Unlike a skeleton's, the atlas's scale is not given to the parser; it is only stored and enters
// the calculation in `resolveImages`.
bool SkeletonFactory::loadTextureAtlas(const std::string& file, const std::string& name, float scale) {
    const std::optional<std::string> text = Files::read(Files::fullPath(file), kMaxAtlasBytes);
    if (!text) {
        return false;  // Files has logged the file
    }
    TextureAtlasParseResult result = parseTextureAtlas(*text);
    if (!result.data) {
        logError("skeleton: %s: %s", file.c_str(), result.error.c_str());
        return false;
    }
    // The atlas names its image relative to its own file, so the path is resolved from `file`.
    // Nothing is stored when that fails, and an atlas loaded earlier under the same name stays.
    std::optional<std::string> imageFile = ResourcePath::beside(file, result.data->imagePath);
    if (!imageFile) {
        return false;  // ResourcePath has said which path and why
    }
    const std::string key = name.empty() ? result.data->name : name;
    atlases_[key] = {std::move(result.data), *std::move(imageFile), scale};
    return true;
}

// Returns null for an unknown name and logs nothing, so a caller can use it to ask whether data is
// loaded.
std::shared_ptr<const SkeletonData> SkeletonFactory::getSkeletonData(const std::string& name) const {
    auto found = skeletons_.find(name);
    return found == skeletons_.end() ? nullptr : found->second.data;
}

std::shared_ptr<const TextureAtlasData> SkeletonFactory::getTextureAtlas(const std::string& name) const {
    auto found = atlases_.find(name);
    return found == atlases_.end() ? nullptr : found->second.data;
}

// Drops only the factory's own references; data handed out as shared pointers lives on with its
// holders.
void SkeletonFactory::clear() {
    skeletons_.clear();
    atlases_.clear();
}

// A given data name settles the choice, without checking that the data has the armature; the
// caller does that. With an empty one, the first entry of the map that has the armature wins. The
// pointer leads into `skeletons_` and must not be kept past `clear()`.
const SkeletonFactory::LoadedSkeleton* SkeletonFactory::findSkeleton(const std::string& armature,
                                                                     const std::string& dataName) const {
    if (!dataName.empty()) {
        auto found = skeletons_.find(dataName);
        return found == skeletons_.end() ? nullptr : &found->second;
    }
    for (const auto& [key, loaded] : skeletons_) {
        if (loaded.data->armature(armature)) {
            return &loaded;
        }
    }
    return nullptr;
}

ArmatureDisplay* SkeletonFactory::buildArmatureDisplay(const std::string& armature,
                                                       const std::string& dataName, const std::string& skin,
                                                       const std::string& atlasName) {
    const LoadedSkeleton* loaded = findSkeleton(armature, dataName);
    if (!loaded && dataName.empty()) {
        logError("skeleton: no loaded skeleton data has an armature '%s'", armature.c_str());
        return ArmatureDisplay::create();
    }
    if (!loaded) {
        logError("skeleton: no skeleton data '%s' is loaded", dataName.c_str());
        return ArmatureDisplay::create();
    }
    const ArmatureData* armatureData = loaded->data->armature(armature);
    if (!armatureData) {
        logError("skeleton: skeleton data '%s' has no armature '%s'",
                 escapedPrefix(loaded->data->name).c_str(), armature.c_str());
        return ArmatureDisplay::create();
    }
    // A missing skin does not stop the build: the armature goes on with a null skin, and this is
    // logged only if the armature has skins at all.
    const SkinData* skinData = armatureData->skin(skin);
    if (!skinData && !armatureData->skins.empty()) {
        logError("skeleton: armature '%s' has no skin '%s'", armature.c_str(), skin.c_str());
    }
    // Without an atlas name the atlas is looked up under the name inside the skeleton data, not
    // the key it was stored under. A skeleton loaded under another name thus still finds the atlas
    // that shares its exported name.
    ArmatureDisplay::Images images = resolveImages(
        *armatureData, skinData, atlasName.empty() ? loaded->data->name : atlasName, loaded->scale);
    return ArmatureDisplay::create(Armature(loaded->data, *armatureData, skinData), std::move(images));
}

// Fills the texture, the size of a pixel in units, and one region per display of the skin. With a
// skeleton scale of 1, an atlas whose data says 2 and an atlas load scale of 1, a pixel covers 1 /
// (2 * 1) = 0.5 units, so an image 100 pixels wide spans 50.
ArmatureDisplay::Images SkeletonFactory::resolveImages(const ArmatureData& armature, const SkinData* skin,
                                                       const std::string& atlasName,
                                                       float skeletonScale) const {
    ArmatureDisplay::Images images;
    auto found = atlases_.find(atlasName);
    if (found == atlases_.end()) {
        logError("skeleton: no texture atlas '%s' is loaded for armature '%s'",
                 escapedPrefix(atlasName).c_str(), escapedPrefix(armature.name).c_str());
        return images;
    }
    const LoadedAtlas& atlas = found->second;
    images.atlas = atlas.data;
    images.texture = TextureCache::instance().get(atlas.imageFile);
    // The atlas holds `scale` pixels per unit of the export; the skeleton's load scale resizes both alike.
    images.unitsPerPixel = skeletonScale / (atlas.data->scale * atlas.scale);
    if (!skin) {
        return images;
    }
    // A set, so an image used by several displays is logged once.
    std::set<std::string> missing;
    images.regions.resize(skin->displays.size());
    for (std::size_t slot = 0; slot < skin->displays.size(); ++slot) {
        for (const DisplaySlotEntry& display : skin->displays[slot]) {
            const AtlasRegion* region = display ? atlas.data->region(display->texture) : nullptr;
            if (display && !region) {
                missing.insert(display->texture);
            }
            // A null is pushed for displays that are no images and for images the atlas lacks, so
            // that `regions[slot][k]` still belongs to `displays[slot][k]`.
            images.regions[slot].push_back(region);
        }
    }
    for (const std::string& texture : missing) {
        // Names from the files, so only a short, escaped piece of them reaches the log.
        logError("skeleton: atlas '%s' has no image '%s'", escapedPrefix(atlasName).c_str(),
                 escapedPrefix(texture).c_str());
    }
    return images;
}

}  // namespace mv::skeleton
