// What each platform piece supplies besides its window: the folders for when no option or environment
// variable names one, how a change inside a folder is made to last, a lock that keeps other processes
// out, the user's language, and how the user learns that the program gave up at its start or that
// progress is not being kept.
#pragma once

#include <string>

namespace mv::platform {

// The resource root (img/ sound/ fonts/ anim/ res/ below it), ending in '/'.
[[nodiscard]] std::string resourceFolder();
// The per-user writable folder, ending in '/'; made when missing; empty (logged) when there is none.
[[nodiscard]] std::string writableFolder();
// After a file in `folder` was replaced or removed: empty once the change survives a crash, a power
// loss or (in the browser) a reload; else why the platform refused to keep it, for the caller's one
// log line.
[[nodiscard]] std::string persist(const std::string& folder);
// Locks `file` (made when missing, never through a link) against other processes until this one ends,
// however it ends. False only when another process holds it; true also, logged, where the file system
// keeps no locks or the file cannot be made or opened, since a copy that plays unlocked is better than
// one that does not play at all.
[[nodiscard]] bool lockForLife(const std::string& file);

// The user's first preferred locale as the system says it ("ru_RU", "ru-RU", "en"); empty when unknown.
[[nodiscard]] std::string preferredLocale();

// Tells a screen reader `text` (the browser's live region); the desktop has no such channel.
void announce(const std::string& text);

// The program gives up before its first frame (its log has said why): the browser's page, which has
// no console for the user, shows that it could not start.
void reportCannotStart();

// Progress is not being kept (the log has said why): for now, while the next save may succeed, or for
// the rest of the run. True when the platform says so itself (the browser's page, over the game, in
// its own words); false leaves the saying to the game's window.
bool reportProgressNotKept(bool forTheRun);

}  // namespace mv::platform
