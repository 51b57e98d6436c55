// Files through POSIX calls, on disk or in the browser's file system; the platform piece names the
// default folders and makes changes last.
#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/PlatformServices.h"
#include "engine/FileEntry.h"
#include "engine/Log.h"

namespace mv {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string findResourceRoot() {
    std::string fromEnvironment = environment("MIRVALDEX_RESOURCES");
    return fromEnvironment.empty() ? platform::resourceFolder() : withSlash(fromEnvironment);
}

// A folder given by the user may not exist yet; the platform makes its own.
std::string madeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        logError("cannot make the data folder %s: %s", folder.c_str(), error.message().c_str());
    }
    return withSlash(folder);
}

std::string findWritablePath() {
    std::string fromEnvironment = environment("MIRVALDEX_DATA");
    return fromEnvironment.empty() ? platform::writableFolder() : madeFolder(fromEnvironment);
}

std::string folderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string& resourceRootStorage() {
    static std::string root = findResourceRoot();
    return root;
}

// Found on first use only: the platform makes the per-user folder when asked for it, and a run given
// its own folder must not leave one behind.
std::optional<std::string>& writablePathStorage() {
    static std::optional<std::string> path;
    return path;
}

// Makes a file in `folder` and removes it again; errno tells why not.
bool takesNewFiles(const std::string& folder) {
    std::string probe = withSlash(folder) + ".mirvaldex-write-check";
    int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return ::unlink(probe.c_str()) == 0;
}

// The draft is made afresh and never through a link, so whatever stood at its path cannot receive
// the data or block the write.
bool syncedWrite(const std::string& path, const std::string& data) {
    if (!FileEntry::clearForDraft(path)) {
        return false;
    }
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < data.size()) {
        ssize_t count = ::write(descriptor, data.data() + written, data.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            ::close(descriptor);
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

// A link to a regular file (a state file kept in a synced folder, say) stays a link: the file it leads
// to is replaced instead, or a rename over the link would cut that file off from every later save.
std::string replacedPath(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)) || !fs::is_regular_file(fs::status(path, error))) {
        return path;
    }
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

}  // namespace

const std::string& Files::resourceRoot() {
    return resourceRootStorage();
}

void Files::setResourceRoot(const std::string& folder) {
    resourceRootStorage() = withSlash(folder);
}

std::string Files::fullPath(const std::string& resource) {
    if (!resource.empty() && resource.front() == '/') {
        return resource;
    }
    return resourceRoot() + resource;
}

const std::string& Files::writablePath() {
    std::optional<std::string>& path = writablePathStorage();
    if (!path) {
        path = findWritablePath();
    }
    return *path;
}

void Files::setWritablePath(const std::string& folder) {
    writablePathStorage() = madeFolder(folder);
}

bool Files::useChosenWritablePath(const std::string& folder) {
    const std::string chosen = folder.empty() ? environment("MIRVALDEX_DATA") : folder;
    if (chosen.empty()) {
        return true;
    }
    std::error_code error;
    fs::create_directories(chosen, error);
    if (!error && !takesNewFiles(chosen)) {
        error = std::error_code(errno, std::generic_category());
    }
    if (error) {
        logError("cannot keep progress in the data folder %s: %s", chosen.c_str(), error.message().c_str());
        return false;
    }
    writablePathStorage() = withSlash(chosen);
    return true;
}

bool Files::holdWritablePath() {
    const std::string& folder = writablePath();
    return folder.empty() || platform::lockForLife(folder + "mirvaldex.lock");
}

bool Files::exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<std::string> Files::read(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("cannot read %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    // In pieces, so that a file that never ends (a FIFO, a device) stops at the limit too.
    std::string content;
    char piece[1 << 16];
    while (in && content.size() <= limit) {
        std::size_t room = limit - content.size();
        std::size_t wanted = room < sizeof piece ? room + 1 : sizeof piece;
        in.read(piece, static_cast<std::streamsize>(wanted));
        content.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        logError("error while reading %s", path.c_str());
        return std::nullopt;
    }
    if (content.size() > limit) {
        logError("cannot read %s: it holds more than the %zu bytes such a file may have", path.c_str(),
                 limit);
        return std::nullopt;
    }
    return content;
}

bool Files::writeAtomically(const std::string& path, const std::string& data) {
    std::string failed = writeAtomicallyQuiet(path, data);
    if (!failed.empty()) {
        logError("%s", failed.c_str());
    }
    return failed.empty();
}

std::string Files::writeAtomicallyQuiet(const std::string& path, const std::string& data) {
    const std::string replaced = replacedPath(path);
    std::string temporary = replaced + ".tmp";
    if (!syncedWrite(temporary, data)) {
        std::string failed = "cannot write " + temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return failed;
    }
    if (std::rename(temporary.c_str(), replaced.c_str()) != 0) {
        std::string failed = "cannot replace " + replaced + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return failed;
    }
    std::string refused = platform::persist(folderOf(replaced));
    return refused.empty() ? "" : "cannot keep the changes in " + folderOf(replaced) + ": " + refused;
}

bool Files::remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) {
        logError("cannot remove %s: %s", path.c_str(), error.message().c_str());
    }
    if (fs::exists(path, error)) {
        return false;
    }
    std::string refused = platform::persist(folderOf(path));
    if (!refused.empty()) {
        logError("cannot keep the removal of %s: %s", path.c_str(), refused.c_str());
    }
    return refused.empty();
}

}  // namespace mv
