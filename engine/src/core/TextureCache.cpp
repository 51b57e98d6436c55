// One texture per file, decoded on first use.
#include "engine/TextureCache.h"

#include <algorithm>
#include <utility>

#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace mv {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::get(const std::string& file) {
    if (auto found = textures_.find(file); found != textures_.end()) {
        return found->second.get();
    }
    return add(file, Image::load(Files::fullPath(file)));
}

Texture* TextureCache::add(const std::string& file, Image image) {
    float scale = Director::getInstance()->getContentScaleFactor();
    Texture* texture = Texture::createPacked(std::move(image), scale);
    if (!texture) {
        texture = Texture::createPlaceholder(scale);  // Image::load has said which file and why
    }
    textures_.emplace(file, texture);
    return texture;
}

Texture* TextureCache::getMade(const std::string& key, const std::function<Texture*()>& make) {
    // A leading unit separator keeps made keys apart from file paths.
    std::string madeKey = '\x1f' + key;
    if (auto found = textures_.find(madeKey); found != textures_.end()) {
        return found->second.get();
    }
    Texture* texture = make();
    MV_ASSERT(texture != nullptr, "a made texture must exist");
    textures_.emplace(std::move(madeKey), texture);
    return texture;
}

std::vector<Ref<Texture>> TextureCache::preload(std::initializer_list<const char*> files) {
    std::vector<Ref<Texture>> textures;
    for (const char* file : files) {
        textures.emplace_back(get(file));
    }
    return textures;
}

std::vector<TextureCache::Decoded> TextureCache::decodeToKeep(std::initializer_list<const char*> files) {
    std::vector<Decoded> decoded;
    for (const char* file : files) {
        kept_.insert(file);
        // A missing file is left to the scene that shows it, to be named there.
        if (!textures_.contains(file) && Files::exists(Files::fullPath(file))) {
            decoded.push_back({file, Image::load(Files::fullPath(file))});
        }
    }
    return decoded;
}

void TextureCache::keepDecoded(std::vector<Decoded> decoded) {
    // Tallest first: atlas pages then fill row by row, with little space lost between images.
    std::stable_sort(decoded.begin(), decoded.end(),
                     [](const Decoded& a, const Decoded& b) { return a.image.height > b.image.height; });
    // With the copies halved up to three times that a sprite drawn small draws from, made now rather
    // than on the first frame of the scene that first shows it so.
    constexpr float kTexelsPerPixelPrepared = 16.0f;
    for (Decoded& each : decoded) {
        (void)add(each.file, std::move(each.image))->reducedFor(kTexelsPerPixelPrepared);
    }
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [this](const auto& entry) {
        return entry.second->referenceCount() == 1 && !kept_.contains(entry.first);
    });
}

void TextureCache::clear() {
    textures_.clear();
    kept_.clear();
}

}  // namespace mv
