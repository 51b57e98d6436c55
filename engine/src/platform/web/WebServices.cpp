// The browser's folders and language: the resources packaged with the build, the data folder kept in
// the browser's IndexedDB (mounted and loaded by the page before the program starts), the
// browser's preferred language, and the page's hook for a start that failed.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "core/PlatformServices.h"
#include "engine/Log.h"

namespace mv::platform {

namespace {

// Copies the data folder into IndexedDB and waits for the browser's answer: 1 when it is stored,
// 0 when the browser refused (storage full, private mode) or has no IndexedDB, where the folder lives
// in memory alone.
// clang-format off
EM_ASYNC_JS(int, storeFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    if (FS.lookupPath(path).node.mount.type !== IDBFS) {
        console.warn("mirvaldex: the browser did not store " + path + ": this browser has no IndexedDB");
        return 0;
    }
    return await new Promise(function(resolve) {
        try {
            FS.syncfs(
                false, function(error) {
                    if (error) {
                        console.warn("mirvaldex: the browser did not store " + path + ": " + error);
                    }
                    resolve(error ? 0 : 1);
                });
        } catch (error) {
            console.warn("mirvaldex: the browser did not store " + path + ": " + error);
            resolve(0);
        }
    });
});
// clang-format on

// clang-format off
EM_JS(char*, browserLanguage, (), {
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return allocateUTF8(language);
});
// clang-format on

// clang-format off
EM_JS(void, tellThePageItCannotStart, (), {
    if (Module.onCannotStart) {
        Module.onCannotStart();
    }
});
// clang-format on

}  // namespace

std::string resourceFolder() {
    return "/resources/";
}

std::string writableFolder() {
    return "/data/";
}

bool persist(const std::string& folder) {
    if (storeFolder(folder.c_str()) == 1) {
        return true;
    }
    logError("the browser did not keep the changes in %s", folder.c_str());
    return false;
}

// Each tab has a file system of its own in memory, so a lock there would keep out no other tab; the page
// lets one tab at a time start the program instead.
bool lockForLife(const std::string& /*file*/) {
    return true;
}

std::string preferredLocale() {
    std::unique_ptr<char, decltype(&free)> language(browserLanguage(), &free);
    return language ? language.get() : "";
}

void reportCannotStart() {
    tellThePageItCannotStart();
}

}  // namespace mv::platform
