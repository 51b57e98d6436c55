// The sounding span of a clip: from the first frame with a sample above the silence level to the last.
#include "core/SoundingSpan.h"

#include <cstdlib>

namespace mv {

namespace {

bool sounds(const std::int16_t* frame, int channels) {
    constexpr int kThreshold = static_cast<int>(kSilenceLevel * 32768.0f);
    for (int c = 0; c < channels; ++c) {
        if (std::abs(static_cast<int>(frame[c])) > kThreshold) {
            return true;
        }
    }
    return false;
}

}  // namespace

SampleSpan soundingFrames(const std::int16_t* samples, std::size_t frames, int channels) {
    SampleSpan span;
    while (span.first < frames && !sounds(samples + span.first * channels, channels)) {
        ++span.first;
    }
    span.end = frames;
    while (span.end > span.first && !sounds(samples + (span.end - 1) * channels, channels)) {
        --span.end;
    }
    return span;
}

}  // namespace mv
