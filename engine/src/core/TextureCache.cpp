// One texture per file, decoded on first use.
#include "engine/TextureCache.h"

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

std::vector<Ref<Texture>> TextureCache::preload(std::initializer_list<const char*> files) {
    std::vector<Ref<Texture>> textures;
    for (const char* file : files) {
        textures.emplace_back(get(file));
    }
    return textures;
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::clear() {
    textures_.clear();
}

}  // namespace mv
