// MPEG audio layer III frame headers: the few fields needed to find each frame's length.
#include "Mp3Frames.h"

#include <array>
#include <cstdint>

namespace mv::content {
namespace {

// Steps through an MP3 from header to header without decoding any audio. scanMp3 leaves out the
// tags at both ends, works out each frame's length from its header and jumps to where the next
// must start. The first fault ends the walk with its byte offset, and seconds is filled in only
// when the walk succeeds.
constexpr std::array<int, 15> kBitratesV1 = {0,   32,  40,  48,  56,  64,  80, 96,
                                             112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 15> kBitratesV2 = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
constexpr std::array<int, 3> kRatesV1 = {44100, 48000, 32000};

size_t id3v2Length(const std::string& b) {
    if (b.size() < 10 || b.compare(0, 3, "ID3") != 0) {
        return 0;
    }
    // The size is "syncsafe": seven bits per byte; a footer adds another ten bytes.
    size_t size = 0;
    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so that tag takes 267 bytes without a footer.
    for (int i = 6; i < 10; ++i) {
        size = (size << 7) | (static_cast<uint8_t>(b[i]) & 0x7f);
    }
    const bool footer = (static_cast<uint8_t>(b[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

}  // namespace

Mp3Scan scanMp3(const std::string& b) {
    Mp3Scan scan;
    size_t pos = id3v2Length(b);
    size_t end = b.size();
    if (end >= 128 && b.compare(end - 128, 3, "TAG") == 0) {
        end -= 128;
    }
    int samples = 0;
    while (pos < end) {
        // Keeps the header reads below inside the audio range.
        if (end - pos < 4) {
            scan.fault = "truncated frame header at byte " + std::to_string(pos);
            return scan;
        }
        const auto h = [&](size_t i) { return static_cast<uint8_t>(b[pos + i]); };
        const int version = (h(1) >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
        const int layer = (h(1) >> 1) & 3;    // 1: layer III
        const int bitrateIndex = h(2) >> 4;
        const int rateIndex = (h(2) >> 2) & 3;
        if (h(0) != 0xff || (h(1) & 0xe0) != 0xe0) {
            scan.fault = "no frame sync at byte " + std::to_string(pos);
            return scan;
        }
        // Must come before the table lookups: bitrate index 15 and rate index 3 lie past the ends
        // of the tables.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            scan.fault = "invalid layer III frame header at byte " + std::to_string(pos);
            return scan;
        }
        const bool v1 = version == 3;
        // MPEG 2 halves the MPEG 1 rate and MPEG 2.5 quarters it: 44100, 22050, 11025.
        const int rate = kRatesV1[rateIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
        const int bitrate = 1000 * (v1 ? kBitratesV1 : kBitratesV2)[bitrateIndex];
        const int padding = (h(2) >> 1) & 1;
        // The division rounds down: 128 kbit/s at 44100 Hz gives 417 bytes, or 418 with padding.
        const size_t length = (v1 ? 144 : 72) * bitrate / rate + padding;
        if (scan.sampleRate != 0 && rate != scan.sampleRate) {
            scan.fault = "sample rate changes at byte " + std::to_string(pos);
            return scan;
        }
        // A frame that ends exactly at the end is whole.
        if (pos + length > end) {
            scan.fault = "last frame cut short at byte " + std::to_string(pos);
            return scan;
        }
        scan.sampleRate = rate;
        samples += v1 ? 1152 : 576;
        ++scan.frames;
        pos += length;
    }
    if (scan.frames == 0) {
        scan.fault = "no audio frames";
        return scan;
    }
    scan.seconds = static_cast<double>(samples) / scan.sampleRate;
    return scan;
}

}  // namespace mv::content
