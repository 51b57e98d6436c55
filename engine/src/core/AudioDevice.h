// What each platform piece supplies for sound: the device and the decoded sounds on it. The rules of
// when to load, play, pause or stay silent are the core's own (Audio.cpp).
#pragma once

#include <string>
#include <vector>

namespace mv::platform {

// False (logged) when there is no device. `headless`: the run is heard by no one.
[[nodiscard]] bool openSoundDevice(bool headless);
void closeSoundDevice();

// The platform's handle of `file` (found at `path`), or null (logged) when it cannot be loaded.
[[nodiscard]] void* loadSound(const std::string& file, const std::string& path);
void freeSound(void* sound);
// Plays the loaded sound once at a volume 0..1: its channel or id, or -1 when nothing plays.
[[nodiscard]] int startSound(void* sound, const std::string& file, float volume);

void pauseSounds(bool paused);
void stopSounds();

// Speech on a channel of its own: the clips `files` (found at `paths`) joined without the silence at
// their ends, cutting the phrase that plays. False when nothing will be heard (logged when a clip
// cannot be loaded).
[[nodiscard]] bool startPhrase(const std::vector<std::string>& files, const std::vector<std::string>& paths,
                               float volume);
void stopPhrase();
[[nodiscard]] bool phrasePlaying();

}  // namespace mv::platform
