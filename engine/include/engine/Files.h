// Files on disk: the resource root, the writable folder, and whole-file reads and atomic writes.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace mv {

class Files {
public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // The resource root: `--resources DIR` or MIRVALDEX_RESOURCES, else a "resources" folder next to
    // the executable or in one of its parent folders, else the installed share folder.
    static const std::string& resourceRoot();
    static void setResourceRoot(const std::string& folder);
    // The full path of a resource such as "img/back.png"; an absolute path is returned unchanged.
    static std::string fullPath(const std::string& resource);

    // The writable folder, ending in '/': `--data DIR` or MIRVALDEX_DATA (made when missing), else
    // the platform's per-user folder (IndexedDB's in the browser); empty when the system has none.
    static const std::string& writablePath();
    static void setWritablePath(const std::string& folder);
    // Makes the folder the user chose (`folder`, else MIRVALDEX_DATA) and checks that it takes new
    // files, then writes there. False (logged) when it cannot; true when none was chosen.
    [[nodiscard]] static bool useChosenWritablePath(const std::string& folder);
    // Keeps the writable folder for this process alone while it runs, through a lock on mirvaldex.lock
    // there that the system lets go of when the process ends. False when another process holds it; true
    // when there is no folder, or (logged) where the lock cannot be taken.
    [[nodiscard]] static bool holdWritablePath();

    [[nodiscard]] static bool exists(const std::string& path);
    // The whole file, or nothing (logged) when it cannot be read, or when it holds more than `limit`
    // bytes: then the line names the file and the limit, and no more than the limit was ever held.
    [[nodiscard]] static std::optional<std::string> read(const std::string& path,
                                                         std::size_t limit = kNoLimit);
    // Writes a temporary file beside `path`, flushes it to disk, then renames it over `path`, so the
    // previous content survives any failure. A link to a regular file is kept: the file it leads to is
    // the one replaced, its temporary beside it. False (logged) on failure.
    [[nodiscard]] static bool writeAtomically(const std::string& path, const std::string& data);
    // The same, logging nothing: what failed ("cannot write FILE: REASON"), for a caller that says it
    // in a line of its own; empty when done.
    [[nodiscard]] static std::string writeAtomicallyQuiet(const std::string& path, const std::string& data);
    // True when the file is gone afterwards (also when it never existed).
    static bool remove(const std::string& path);
};

}  // namespace mv
