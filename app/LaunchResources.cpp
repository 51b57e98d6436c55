// The launch's check of the resource folder.
#include "app/LaunchResources.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

bool LaunchResources::present() {
    const std::string& root = mv::Files::resourceRoot();
    std::error_code error;
    // With the error code passed in, a path that cannot be looked up gives false instead of
    // throwing, so it ends here just as a missing folder does.
    if (!std::filesystem::is_directory(root, error)) {
        mv::logError("there is no resource folder %s (--resources DIR names the right one)", root.c_str());
        return false;
    }
    std::string missing;
    // The loop runs on past the first gap, so that one line can name them all, for example
    // "img/sun.png, img/moon.png".
    for (const char* file : kFiles) {
        if (!mv::Files::exists(mv::Files::fullPath(file))) {
            missing += missing.empty() ? file : std::string(", ") + file;
        }
    }
    if (!missing.empty()) {
        mv::logError("the resource folder %s lacks %s (--resources DIR names the right one)", root.c_str(),
                     missing.c_str());
    }
    return missing.empty();
}

bool LaunchResources::drawable() {
    bool all = true;
    for (std::string_view file : kFiles) {
        // The cache and the font have each said which file, and why.
        if (file.ends_with(".png")) {
            // The check stands to the left of "&& all" so that it runs for each image even after
            // one has failed; the other way round, the first failure would skip the later checks
            // and their log lines.
            all = !mv::TextureCache::instance().get(std::string(file))->isPlaceholder() && all;
        } else if (file.ends_with(".ttf")) {
            all = mv::Label::fontDraws(std::string(file)) && all;
        }
    }
    return all;
}
