// The frame's announcements, gathered and handed to the platform's live region.
#include "engine/Announcer.h"

#include "core/PlatformServices.h"

namespace mv {

Announcer& Announcer::instance() {
    static Announcer announcer;
    return announcer;
}

void Announcer::say(const std::string& text) {
    if (text.empty()) {
        return;
    }
    // One sentence after another: a text that does not end one gets a full stop before the next.
    if (!pending_.empty()) {
        const char end = pending_.back();
        if (end != '.' && end != '!' && end != '?') {
            pending_ += '.';
        }
        pending_ += ' ';
    }
    pending_ += text;
}

void Announcer::flush() {
    if (pending_.empty()) {
        return;
    }
    last_ = std::move(pending_);
    pending_.clear();
    ++count_;
    platform::announce(last_);
}

}  // namespace mv
