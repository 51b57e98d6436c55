// Textures loaded once per file and shared; a missing file gives the placeholder (one log line, once).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"

namespace mv {

class TextureCache {
public:
    static TextureCache& instance();

    // `file` is a resource path ("img/back.png") or an absolute path. Never null.
    Texture* get(const std::string& file);
    // Loads the files now, while a scene is built rather than during its play, for the scene to hold:
    // what only the cache holds is dropped at the next scene change.
    [[nodiscard]] std::vector<Ref<Texture>> preload(std::initializer_list<const char*> files);
    // A texture made rather than loaded (a grey copy of an image), made once and shared under `key`
    // as a file's is; `make` must not return null.
    Texture* getMade(const std::string& key, const std::function<Texture*()>& make);
    // An image read for keepDecoded.
    struct Decoded {
        std::string file;
        Image image;
    };
    // Loading files to keep until clear(), whether a scene holds them or not: what every scene draws
    // is decoded (and halved for small drawing) once, at start-up, not in the fade of each scene change.
    // In two steps, so that a launch may let other work run between them: the files are decoded (those
    // not loaded yet; missing ones are passed over quietly, for the scene that shows one names it), then
    // made textures.
    [[nodiscard]] std::vector<Decoded> decodeToKeep(std::initializer_list<const char*> files);
    void keepDecoded(std::vector<Decoded> decoded);
    // Drops textures that only the cache still holds (between scenes), except those kept loaded.
    void removeUnused();
    void clear();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

private:
    Texture* add(const std::string& file, Image image);

    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unordered_set<std::string> kept_;
};

}  // namespace mv
