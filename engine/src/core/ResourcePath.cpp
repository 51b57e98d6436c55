// Lexical resolution only: resources are one folder the game ships, with no links that lead out of it.
#include "engine/ResourcePath.h"

#include <filesystem>

#include "engine/Log.h"

namespace mv {

namespace fs = std::filesystem;

std::optional<std::string> ResourcePath::beside(const std::string& file, const std::string& reference) {
    fs::path folder = fs::path(file).parent_path();
    fs::path joined = (folder / reference).lexically_normal();
    // Names are checked from the resource root, absolute files from their own folder.
    fs::path inside = folder.is_absolute() ? joined.lexically_relative(folder.lexically_normal()) : joined;
    bool escapes = inside.empty() || *inside.begin() == "..";
    if (reference.empty() || fs::path(reference).is_absolute() || escapes) {
        logError("%s names \"%s\", which is not a file inside its resource folder", file.c_str(),
                 escapedPrefix(reference, 80).c_str());
        return std::nullopt;
    }
    return joined.string();
}

}  // namespace mv
