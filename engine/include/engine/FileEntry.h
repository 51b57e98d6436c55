// What lies at a path before anything opens it, and the moves that get an unusable entry out of the
// way: a state file or draft may be a FIFO, a device, a folder or a dangling link, not just a file.
#pragma once

#include <cstdint>
#include <string>

namespace mv {

struct FileEntry {
    enum class Kind {
        Missing,
        Regular,
        Other,        // a folder, FIFO, device, socket, or a link that leads nowhere or in a loop
        Unreachable,  // it cannot be looked at (a folder without permission, an I/O error)
    };

    Kind kind = Kind::Missing;
    std::int64_t size = 0;  // regular files only
    std::string error;      // why an unreachable entry could not be looked at

    // Follows links, so a link to a regular file counts as one; never opens the entry.
    [[nodiscard]] static FileEntry inspect(const std::string& path);
    // Renames the entry, whatever it is, to the first free name of "<path>.bad", "<path>.bad2"...; the
    // new name, or empty when it could not be moved.
    [[nodiscard]] static std::string keepAside(const std::string& path);
    // Frees a draft's path: a leftover regular file (an interrupted save) goes quietly; a link, FIFO
    // or device entry is removed and a folder kept aside, each with one log line. False (logged) when
    // the path is still taken.
    [[nodiscard]] static bool clearForDraft(const std::string& path);
};

}  // namespace mv
