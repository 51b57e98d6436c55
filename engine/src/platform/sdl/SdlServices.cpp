// The desktop's folders and locale, found through SDL, durability through fsync and locks through fcntl.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/PlatformServices.h"
#include "engine/Log.h"

namespace mv::platform {

namespace fs = std::filesystem;

namespace {

std::string withSlash(const fs::path& folder) {
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/') {
        text += '/';
    }
    return text;
}

fs::path executableFolder() {
    char* base = SDL_GetBasePath();
    fs::path folder = base ? base : "./";
    SDL_free(base);
    return folder;
}

// A lock that cannot be taken for a reason of its own stops nobody, as on a file system without locks:
// a child who cannot play at all is worse off than two copies that might overwrite each other's saves.
bool playsUnlocked(const std::string& file, int reason) {
    // Refusing a link reads as "too many levels of symbolic links", which misleads about one link.
    const char* why = reason == ELOOP ? "a link, which is not followed" : std::strerror(reason);
    logError("cannot lock %s (%s): playing on, but another copy would not be kept out", file.c_str(), why);
    return true;
}

}  // namespace

std::string resourceFolder() {
    // Beside the program or above it (a build tree), or where an install put them relative to it.
    std::error_code error;
    for (fs::path folder = executableFolder(); !folder.empty(); folder = folder.parent_path()) {
        for (const char* place : {"resources", "share/mirvaldex/resources"}) {
            if (fs::is_directory(folder / place, error)) {
                return withSlash(folder / place);
            }
        }
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return withSlash(MIRVALDEX_INSTALLED_RESOURCES);
}

std::string writableFolder() {
    char* pref = SDL_GetPrefPath("", "Mirvaldex");
    if (!pref) {
        logError("no per-user data folder (%s)", SDL_GetError());
        return "";
    }
    std::string folder = withSlash(pref);
    SDL_free(pref);
    return folder;
}

// A rename is durable only once the folder's entry is on disk.
std::string persist(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
    return "";
}

// A POSIX record lock, which NFS carries to the server too. The descriptor stays open, since closing
// any descriptor of the file would let go of the lock; the kernel lets go of it when the process ends.
// A link is not followed: its target, wherever it leads, is not ours to make or lock.
bool lockForLife(const std::string& file) {
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return playsUnlocked(file, errno);
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_SETLK, &whole) == 0) {
        return true;
    }
    int reason = errno;
    ::close(descriptor);
    if (reason == EACCES || reason == EAGAIN) {
        return false;
    }
    return playsUnlocked(file, reason);
}

std::string preferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string locale = locales && locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    return locale;
}

// The log on stderr and the exit status say it on the desktop.
// The desktop's screen readers see no text in a GL window: the announcements stay with the Announcer.
void announce(const std::string& /*text*/) {}

void reportCannotStart() {}

// The desktop has no place of its own to say it: the game's window shows it.
bool reportProgressNotKept(bool /*forTheRun*/) {
    return false;
}

}  // namespace mv::platform
