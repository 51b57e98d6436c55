// Entry kinds through std::filesystem, which every platform's C++ library provides.
#include "engine/FileEntry.h"

#include <cerrno>
#include <filesystem>

#include "engine/Log.h"

namespace mv {

namespace fs = std::filesystem;

namespace {

// Bounds the search for a free name beside an unusable entry.
constexpr int kMaxKeptAside = 1000;

// Looks at the entry itself without following links, so a dangling link counts as taken. So does a
// path that cannot be examined, as its type is then not `not_found`.
bool taken(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

FileEntry FileEntry::inspect(const std::string& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        // A dangling link is an entry all the same: saving must not silently write through it.
        return {taken(path) ? Kind::Other : Kind::Missing, 0, ""};
    }
    // Tested after the missing case, since a missing path may set `error` too. ELOOP means links
    // that lead round in a circle: something stands there, but it is no usable file.
    if (error) {
        return error.value() == ELOOP ? FileEntry{Kind::Other, 0, ""}
                                      : FileEntry{Kind::Unreachable, 0, error.message()};
    }
    if (!fs::is_regular_file(status)) {
        return {Kind::Other, 0, ""};
    }
    auto size = fs::file_size(path, error);
    // The file can vanish or become unreadable between the two calls.
    if (error) {
        return {Kind::Unreachable, 0, error.message()};
    }
    return {Kind::Regular, static_cast<std::int64_t>(size), ""};
}

// Renames the entry to the first free name: "save" becomes "save.bad", then "save.bad2",
// "save.bad3" and so on. Only a taken name leads to another attempt; a failed rename, or no free
// name within the bound, gives an empty string.
std::string FileEntry::keepAside(const std::string& path) {
    for (int attempt = 1; attempt <= kMaxKeptAside; ++attempt) {
        std::string aside = path + ".bad" + (attempt == 1 ? "" : std::to_string(attempt));
        if (taken(aside)) {
            continue;
        }
        std::error_code error;
        fs::rename(path, aside, error);
        return error ? "" : aside;
    }
    return "";
}

bool FileEntry::clearForDraft(const std::string& path) {
    std::error_code error;
    fs::file_type type = fs::symlink_status(path, error).type();
    if (type == fs::file_type::not_found) {
        return true;
    }
    if (type == fs::file_type::regular) {
        fs::remove(path, error);
    } else if (type == fs::file_type::directory) {
        // A folder may hold files of the user's, so it is moved aside, not deleted.
        std::string aside = keepAside(path);
        logError("the draft %s is a folder; %s", path.c_str(),
                 aside.empty() ? "it cannot be moved aside" : ("kept it as " + aside).c_str());
    } else {
        // Removing a link takes away the link itself and leaves its target alone.
        fs::remove(path, error);
        logError("the draft %s is not a regular file; removed it", path.c_str());
    }
    // The path itself decides, whichever branch ran. A folder that could not be moved leaves no
    // reason in `error`, hence the fallback text.
    if (taken(path)) {
        logError("cannot clear the draft %s: %s", path.c_str(),
                 error ? error.message().c_str() : "it is still there");
        return false;
    }
    return true;
}

}  // namespace mv
