// The launch's check of the resource folder.
#include "app/LaunchResources.h"

#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

bool LaunchResources::present() {
    std::string missing;
    for (const char* file : kFiles) {
        if (!mv::Files::exists(mv::Files::fullPath(file))) {
            missing += missing.empty() ? file : std::string(", ") + file;
        }
    }
    if (!missing.empty()) {
        mv::logError("the resource folder %s lacks %s (--resources DIR names the right one)",
                     mv::Files::resourceRoot().c_str(), missing.c_str());
    }
    return missing.empty();
}
