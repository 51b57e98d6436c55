// Sound effects through SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "core/AudioDevice.h"
#include "engine/Log.h"

namespace mv::platform {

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

bool openSoundDevice(bool headless) {
    // SDL reads this hint while audio starts, so it is set before SDL_InitSubSystem. A driver
    // named in the environment is left in charge.
    if (headless && std::getenv("SDL_AUDIODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        tellSilent(SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The error text is read before the calls below, which could replace it; they then undo
        // the steps that had succeeded.
        tellSilent(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // At most 16 effects sound at once; with all channels busy, startSound gets -1 from the mixer
    // and returns it.
    Mix_AllocateChannels(16);
    return true;
}

// Undoes openSoundDevice in reverse order, for a call that returned true; a failed open has
// already cleaned up after itself.
void closeSoundDevice() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The chunk is handed over as an untyped pointer, null on failure, and is released through
// freeSound.
void* loadSound(const std::string& file, const std::string& path) {
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        logError("cannot load sound %s: %s", file.c_str(), Mix_GetError());
    }
    return loaded;
}

void freeSound(void* sound) {
    Mix_FreeChunk(static_cast<Mix_Chunk*>(sound));
}

int startSound(void* sound, const std::string& /*file: the chunk is the sound*/, float volume) {
    int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(sound), 0);
    if (channel >= 0) {
        // The channel is known only once the sound has started. A channel keeps its volume for
        // later sounds, so each start sets it anew: 0.5 of 128 gives 64.
        Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
    }
    return channel;
}

void pauseSounds(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void stopSounds() {
    Mix_HaltChannel(-1);
}

}  // namespace mv::platform
