// The browser's folders and language: the resources packaged with the build, the data folder whose
// stored copy in IndexedDB the page keeps (storage.js, loaded before the program starts), the
// browser's preferred language, the page's live region for screen readers, and the page's hooks for a
// start that failed and for progress that is not being kept.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "core/PlatformServices.h"
#include "engine/Log.h"

namespace mv::platform {

namespace {

using BrowserText = std::unique_ptr<char, decltype(&free)>;

// Null once the data folder's stored copy is what the folder holds now, else why the browser did not
// take it (storage full, the transaction aborted or timed out, the database gone and not to be made
// again); the stored copy is then as it was.
// clang-format off
EM_ASYNC_JS(char*, storeDataFolder, (), {
    var problem = await mirvaldexStorage.store();
    return problem ? allocateUTF8(problem) : 0;
});
// clang-format on

// Null when the data folder holds the stored copy, else why it could not be loaded.
// clang-format off
EM_JS(char*, dataFolderProblem, (), {
    return mirvaldexStorage.loaded ? 0 : allocateUTF8(mirvaldexStorage.loadProblem || "not loaded");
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

// clang-format off
EM_JS(void, tellThePageProgressIsNotKept, (int forTheRun), {
    if (Module.onProgressNotKept) {
        Module.onProgressNotKept(forTheRun !== 0);
    }
});
// clang-format on

// The same words twice would leave the region unchanged and unsaid: the second time a no-break space
// tells them apart.
// clang-format off
EM_JS(void, setLiveRegion, (const char* text), {
    var region = document.getElementById("live");
    if (!region) {
        return;
    }
    var said = UTF8ToString(text);
    region.textContent = region.textContent === said ? said + "\u00a0" : said;
});
// clang-format on

}  // namespace

std::string resourceFolder() {
    return "/resources/";
}

// A run whose stored progress could not be loaded has no data folder: it must not write over that
// progress, which the next start may load.
std::string writableFolder() {
    BrowserText problem(dataFolderProblem(), &free);
    if (problem) {
        logError("no data folder: the browser's stored progress could not be loaded (%s)", problem.get());
        return "";
    }
    return "/data/";
}

// Every folder below the data folder lives in its stored copy, which is stored whole.
std::string persist(const std::string& /*folder*/) {
    BrowserText problem(storeDataFolder(), &free);
    return problem ? std::string("the browser did not keep them: ") + problem.get() : "";
}

// Each tab has a file system of its own in memory, so a lock there would keep out no other tab; the page
// lets one tab at a time start the program instead.
bool lockForLife(const std::string& /*file*/) {
    return true;
}

std::string preferredLocale() {
    BrowserText language(browserLanguage(), &free);
    return language ? language.get() : "";
}

void announce(const std::string& text) {
    setLiveRegion(text.c_str());
}

void reportCannotStart() {
    tellThePageItCannotStart();
}

bool reportProgressNotKept(bool forTheRun) {
    tellThePageProgressIsNotKept(forTheRun ? 1 : 0);
    return true;
}

}  // namespace mv::platform
