// The shared store of skeleton data and texture atlases, each loaded once and kept under a name, and the
// builder of armature displays from them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TextureAtlasData.h"

namespace mv::skeleton {

class SkeletonFactory {
public:
    // The process-wide factory, created on first use.
    static SkeletonFactory& getInstance();

    // The largest files read, fitted to the bird (19 KB of skeleton data, an atlas of 9 regions in under
    // 1 KB) with room for richer art: parsing takes some 25 times a file's size, so an outsized file is
    // refused unread instead of taking the memory of the whole game.
    static constexpr std::size_t kMaxSkeletonBytes = 256 * 1024;
    static constexpr std::size_t kMaxAtlasBytes = 64 * 1024;

    // Loads a "*_ske.json" resource and keeps it under `name`, or the data's own name when empty;
    // `scale` multiplies its lengths. A second load under one name replaces the first. False (logged)
    // when the file is missing, malformed or larger than kMaxSkeletonBytes.
    [[nodiscard]] bool loadSkeletonData(const std::string& file, const std::string& name = "",
                                        float scale = 1);
    // Loads a "*_tex.json" resource (its image is found relative to it) under `name`, or the atlas's own
    // name. `scale` multiplies the atlas's own pixels per export unit (for images made at another
    // resolution than the export); the skeleton data's load scale resizes images and bones alike.
    // False (logged) when the file is missing, malformed or larger than kMaxAtlasBytes.
    [[nodiscard]] bool loadTextureAtlas(const std::string& file, const std::string& name = "",
                                        float scale = 1);

    [[nodiscard]] std::shared_ptr<const SkeletonData> getSkeletonData(const std::string& name) const;
    [[nodiscard]] std::shared_ptr<const TextureAtlasData> getTextureAtlas(const std::string& name) const;

    // Builds armature `armature` of data `dataName` (empty: the first data that has it), dressed in skin
    // `skin` (empty: the default) from atlas `atlasName` (empty: the one named like the data). Never null:
    // anything missing is logged once and gives a display that draws nothing.
    [[nodiscard]] ArmatureDisplay* buildArmatureDisplay(const std::string& armature,
                                                        const std::string& dataName = "",
                                                        const std::string& skin = "",
                                                        const std::string& atlasName = "");

    void clear();

private:
    SkeletonFactory() = default;

    struct LoadedAtlas {
        std::shared_ptr<const TextureAtlasData> data;
        std::string imageFile;  // resource path of the atlas image
        float scale = 1;
    };
    struct LoadedSkeleton {
        std::shared_ptr<const SkeletonData> data;
        float scale = 1;
    };

    [[nodiscard]] const LoadedSkeleton* findSkeleton(const std::string& armature,
                                                     const std::string& dataName) const;
    [[nodiscard]] ArmatureDisplay::Images resolveImages(const ArmatureData& armature, const SkinData* skin,
                                                        const std::string& atlasName,
                                                        float skeletonScale) const;

    std::map<std::string, LoadedSkeleton> skeletons_;
    std::map<std::string, LoadedAtlas> atlases_;
};

}  // namespace mv::skeleton
