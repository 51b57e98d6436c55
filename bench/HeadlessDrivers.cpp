// Every benchmark binary runs headless as written: unless the environment picks drivers, the offscreen
// video driver and the dummy sound device, so that no figure includes a window or a sound card's start.
#include <cstdlib>

namespace {

// Before main, so before any SDL start; a driver the environment names is kept.
const bool kHeadlessDrivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
