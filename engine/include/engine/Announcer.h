// What a screen reader is told: where the focus is and what happened. In the browser it goes into the
// page's visually hidden live region; the desktop keeps it for tests. All that is said in one frame is
// handed on together, when the frame ends, as one text.
#pragma once

#include <cstdint>
#include <string>

namespace mv {

class Announcer {
public:
    static Announcer& instance();

    // Empty texts are passed over.
    void say(const std::string& text);
    // The frame's texts go to the platform as sentences of one text; the director calls it as a frame
    // ends.
    void flush();

    // The last text handed on, and how many have been.
    [[nodiscard]] const std::string& last() const { return last_; }
    [[nodiscard]] std::uint64_t count() const { return count_; }

private:
    Announcer() = default;

    std::string pending_;
    std::string last_;
    std::uint64_t count_ = 0;
};

}  // namespace mv
