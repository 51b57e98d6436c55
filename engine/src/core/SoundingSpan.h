// Where the sound of a decoded clip begins and ends. A decoder leaves the encoder's delay and padding,
// a near silence, at both ends of every clip; a phrase joins its clips without them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mv {

// Below this (-50 dBFS) a sample counts as silence: far under the quietest sound of speech, far over
// what a decoder leaves.
inline constexpr float kSilenceLevel = 0.003f;

struct SampleSpan {
    std::size_t first = 0;  // the first sounding frame
    std::size_t end = 0;    // one past the last; equal to first when nothing sounds
};

// Frames of `channels` interleaved 16-bit samples.
[[nodiscard]] SampleSpan soundingFrames(const std::int16_t* samples, std::size_t frames, int channels);

}  // namespace mv
