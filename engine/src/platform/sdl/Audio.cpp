// Sound effects through SDL2_mixer; silent, and still counting requests, with no device.
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Files.h"
#include "engine/Log.h"

namespace mv {

namespace {

// A fallback the game is built for, not a fault; said once however often the device is tried.
void tellSilent(const char* reason) {
    static bool told = false;
    if (!told) {
        logInfo("no sound device (%s): running silently", reason);
        told = true;
    }
}

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

// Opening twice is harmless: the second call returns before it resets anything. After a failure
// available_ stays false, so a later call tries the device again.
bool Audio::open(bool headless) {
    if (available_) {
        return true;
    }
    playRequests_ = 0;
    paused_ = false;
    // The driver must be chosen before the audio subsystem starts. One named in the environment
    // wins over the silent driver.
    if (headless && std::getenv("SDL_AUDIODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        tellSilent(SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    // Stereo at 44100 Hz; a buffer of 1024 sample frames lasts about 23 ms, which bounds how
    // promptly a sound can start.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        tellSilent(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    available_ = true;
    return true;
}

// The order matters: channels stop before the chunks they play are freed, and chunks are freed
// before the mixer closes. Clearing the map makes a later open load the files afresh.
void Audio::close() {
    if (!available_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
        }
    }
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    available_ = false;
}

// Needs an open mixer, which both callers check. A file that failed to load is not tried again
// until close empties the map.
void* Audio::chunk(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(Files::fullPath(file).c_str());
    if (!loaded) {
        logError("cannot load sound %s: %s", file.c_str(), Mix_GetError());  // once: the null is kept
    }
    chunks_.emplace(file, loaded);
    return loaded;
}

void Audio::preload(const std::string& file) {
    if (available_) {
        chunk(file);
    }
}

// The request is counted before anything can fail. The result is the channel, or -1 with no
// device, no loadable sound or no free channel among the 16.
int Audio::play(const std::string& file, float volume) {
    ++playRequests_;
    if (!available_) {
        return -1;
    }
    auto* sound = static_cast<Mix_Chunk*>(chunk(file));
    if (!sound) {
        return -1;
    }
    int channel = Mix_PlayChannel(-1, sound, 0);
    if (channel >= 0) {
        // The channel is known only once playing starts. Volume stays with a channel, so each play
        // sets it again, or the sound would inherit the previous one's. A volume of 0.5 becomes 64
        // of 128.
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    return channel;
}

// The flag is kept even with no device, as in resumeAll.
void Audio::pauseAll() {
    paused_ = true;
    if (available_) {
        Mix_Pause(-1);
    }
}

void Audio::resumeAll() {
    paused_ = false;
    if (available_) {
        Mix_Resume(-1);
    }
}

void Audio::stopAll() {
    if (available_) {
        Mix_HaltChannel(-1);
    }
}

}  // namespace mv
