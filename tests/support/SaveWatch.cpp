// The save watch, on inotify: every event is queued during the system call that causes it, so once the
// writer has been killed and reaped, update() has seen everything it did.
#include "support/SaveWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Turns inotify events into a count of saves begun and a flag for one under way. update() empties
// the event queue, and waitForSaves sleeps in poll between updates. The descriptor is
// non-blocking, which update() relies on to return; a watch that cannot be set ends the process.
SaveWatch::SaveWatch(const std::string& folder, std::string stateFileName)
    : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), stateFileName_(std::move(stateFileName)) {
    if (descriptor_ < 0 || ::inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN | IN_MOVED_FROM) < 0) {
        std::perror(("cannot watch " + folder).c_str());
        std::abort();
    }
}

SaveWatch::~SaveWatch() {
    ::close(descriptor_);
}

void SaveWatch::update() {
    // Aligned because the events are read in place through a cast.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t length = ::read(descriptor_, buffer, sizeof buffer);
        // An empty queue gives -1 here, the usual way out.
        if (length <= 0) {
            return;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Moved on before the `continue` below, which would otherwise meet the same event for
            // ever.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || event->name == stateFileName_ || (event->mask & IN_ISDIR) != 0) {
                continue;
            }
            // A second draft opened during a save does not count as another.
            if ((event->mask & IN_OPEN) != 0 && !saving_) {
                ++savesBegun_;
                saving_ = true;
            } else if ((event->mask & IN_MOVED_FROM) != 0) {
                saving_ = false;
            }
        }
    }
}

bool SaveWatch::waitForSaves(int saves, std::chrono::milliseconds limit) {
    // A fixed end, so unrelated events cannot stretch the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    update();
    while (savesBegun_ < saves) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{descriptor_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        update();
    }
    return true;
}
