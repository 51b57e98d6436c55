// Sound effects and speech through SDL2_mixer. Speech has channel 0 to itself: effects are never given it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/AudioDevice.h"
#include "core/SoundingSpan.h"
#include "engine/Log.h"

namespace mv::platform {

namespace {

constexpr int kSpeechChannel = 0;

// The phrase being spoken: its joined samples, in the device's format, and the chunk that plays them.
struct Phrase {
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
};

Phrase& phrase() {
    static Phrase current;
    return current;
}

// The mixer converts every clip it loads to the device's format: 16-bit samples, `channels` of them a
// frame. Appends the clip's sounding frames; false (logged) when it cannot be loaded.
bool appendSounding(const std::string& file, const std::string& path, int channels,
                    std::vector<std::uint8_t>& out) {
    Mix_Chunk* clip = Mix_LoadWAV(path.c_str());
    if (!clip) {
        logError("cannot load speech %s: %s", file.c_str(), Mix_GetError());
        return false;
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    // Copied out, since the mixer's bytes carry no promise of the samples' alignment.
    std::vector<std::int16_t> frames(clip->alen / sizeof(std::int16_t));
    std::memcpy(frames.data(), clip->abuf, frames.size() * sizeof(std::int16_t));
    SampleSpan span = soundingFrames(frames.data(), clip->alen / frameBytes, channels);
    const std::uint8_t* first = clip->abuf + span.first * frameBytes;
    out.insert(out.end(), first, first + (span.end - span.first) * frameBytes);
    Mix_FreeChunk(clip);
    return true;
}

void releasePhrase() {
    Mix_HaltChannel(kSpeechChannel);
    Phrase& current = phrase();
    if (current.chunk) {
        Mix_FreeChunk(current.chunk);
        current.chunk = nullptr;
    }
    current.samples.clear();
}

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
    if (headless && std::getenv("SDL_AUDIODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        tellSilent(SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        tellSilent(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);  // kSpeechChannel
    return true;
}

void closeSoundDevice() {
    releasePhrase();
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

bool startPhrase(const std::vector<std::string>& files, const std::vector<std::string>& paths, float volume) {
    releasePhrase();
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        logError("cannot speak: the sound device does not take 16-bit samples");
        return false;
    }
    std::vector<std::uint8_t> samples;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!appendSounding(files[i], paths[i], channels, samples)) {
            return false;
        }
    }
    Phrase& current = phrase();
    current.samples = std::move(samples);
    current.chunk = Mix_QuickLoad_RAW(current.samples.data(), static_cast<Uint32>(current.samples.size()));
    if (!current.chunk || Mix_PlayChannel(kSpeechChannel, current.chunk, 0) < 0) {
        logError("cannot speak: %s", Mix_GetError());
        releasePhrase();
        return false;
    }
    Mix_Volume(kSpeechChannel, static_cast<int>(volume * MIX_MAX_VOLUME));
    return true;
}

void stopPhrase() {
    releasePhrase();
}

bool phrasePlaying() {
    return Mix_Playing(kSpeechChannel) != 0;
}

}  // namespace mv::platform
