// One texture per file, decoded on first use.
#include "engine/TextureCache.h"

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
    float scale = Director::getInstance()->getContentScaleFactor();
    Texture* texture = Texture::createPacked(Image::load(Files::fullPath(file)), scale);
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

void TextureCache::keepLoaded(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        get(file);
        kept_.insert(file);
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
