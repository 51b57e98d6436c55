// Where the sound of a decoded clip begins and ends. A decoder leaves the encoder's delay and padding,
// a near silence, at both ends of every clip; a phrase joins its clips without them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mv {

// Below this (-60 dBFS) a sample counts as silence: under the faintest "th" of the voice, whose speech
// is set to -20 dBFS, and far over what a decoder leaves.
inline constexpr float kSilenceLevel = 0.001f;

struct SampleSpan {
    std::size_t first = 0;  // the first sounding frame
    std::size_t end = 0;    // one past the last; equal to first when nothing sounds
};

// Frames of `channels` interleaved 16-bit samples.
[[nodiscard]] SampleSpan soundingFrames(const std::int16_t* samples, std::size_t frames, int channels);

}  // namespace mv
