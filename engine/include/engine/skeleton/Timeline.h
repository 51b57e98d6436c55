// Keyframe lists and where a time falls between two keyframes.
#pragma once

#include <vector>

#include "engine/skeleton/TweenEasing.h"

namespace mv::skeleton {

template <typename Value>
struct Keyframe {
    int start = 0;  // in frames from the start of the animation
    TweenEasing easing = TweenEasing::hold();
    Value value{};
};

template <typename Value>
using Timeline = std::vector<Keyframe<Value>>;

// The keyframes a time lies between and the eased progress from one to the other. `wraps` marks the
// tween from the last keyframe back to the first, which only happens when the animation loops again.
struct TimelineSegment {
    std::size_t from = 0, to = 0;
    float progress = 0;
    bool wraps = false;
};

// `frame` is the time within the current loop, in frames; `duration` the animation's length in frames.
// The timeline must not be empty.
template <typename Value>
[[nodiscard]] TimelineSegment locateSegment(const Timeline<Value>& frames, double frame, int duration,
                                            bool loopsAgain) {
    std::size_t k = 0;
    while (k + 1 < frames.size() && frames[k + 1].start <= frame) {
        ++k;
    }
    const Keyframe<Value>& key = frames[k];
    TimelineSegment segment{k, k, 0, false};
    if (!key.easing.tweens()) {
        return segment;
    }
    const bool last = k + 1 == frames.size();
    if (last && (!loopsAgain || frames.size() == 1)) {
        return segment;
    }
    const int length = last ? duration - key.start : frames[k + 1].start - key.start;
    if (length <= 0) {
        return segment;
    }
    segment.to = last ? 0 : k + 1;
    segment.wraps = last;
    segment.progress = key.easing.apply(static_cast<float>((frame - key.start) / length));
    return segment;
}

}  // namespace mv::skeleton
