// A ring of recent frame times.
#include "platform/web/FrameTimes.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>

namespace mv::web {

namespace {

// Keeps the latest 600 frame times in a fixed array. gCount counts every frame recorded and is
// taken modulo the array's size to find a slot.
constexpr std::size_t kKept = 600;
std::array<double, kKept> gTimes{};
std::size_t gCount = 0;
double gFirstFrameAt = 0.0;

}  // namespace

void recordFrameTime(double milliseconds) {
    if (gCount == 0) {
        gFirstFrameAt = emscripten_get_now();
    }
    gTimes[gCount % kKept] = milliseconds;
    ++gCount;
}

std::vector<double> recentFrameTimes() {
    std::vector<double> times;
    // After 605 frames reading starts at 5, because frames 600 to 604 have overwritten slots 0 to
    // 4.
    std::size_t first = gCount > kKept ? gCount - kKept : 0;
    for (std::size_t i = first; i < gCount; ++i) {
        times.push_back(gTimes[i % kKept]);
    }
    return times;
}

double firstFrameAt() {
    return gFirstFrameAt;
}

}  // namespace mv::web
