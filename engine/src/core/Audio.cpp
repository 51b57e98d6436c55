// The rules of sound both platforms keep: silent but still counting requests with no device, each effect
// loaded once, volumes clamped, nothing touched on a device that is not open, one phrase at a time.
#include "engine/Audio.h"

#include <algorithm>

#include "core/AudioDevice.h"
#include "engine/Files.h"

namespace mv {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

bool Audio::open(bool headless) {
    if (available_) {
        return true;
    }
    playRequests_ = 0;
    phraseRequests_ = 0;
    lastPhrase_.clear();
    paused_ = false;
    available_ = platform::openSoundDevice(headless);
    return available_;
}

void Audio::close() {
    if (!available_) {
        return;
    }
    platform::stopPhrase();
    platform::stopSounds();
    for (auto& [file, sound] : chunks_) {
        if (sound) {
            platform::freeSound(sound);
        }
    }
    chunks_.clear();
    platform::closeSoundDevice();
    available_ = false;
}

void* Audio::chunk(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second;
    }
    // A file that cannot be loaded is said once: the null is kept.
    void* loaded = platform::loadSound(file, Files::fullPath(file));
    chunks_.emplace(file, loaded);
    return loaded;
}

void Audio::preload(const std::string& file) {
    if (available_) {
        chunk(file);
    }
}

int Audio::play(const std::string& file, float volume) {
    ++playRequests_;
    if (!available_) {
        return -1;
    }
    void* sound = chunk(file);
    if (!sound) {
        return -1;
    }
    return platform::startSound(sound, file, std::clamp(volume, 0.0f, 1.0f));
}

void Audio::pauseAll() {
    paused_ = true;
    if (available_) {
        platform::stopPhrase();
        platform::pauseSounds(true);
    }
}

void Audio::resumeAll() {
    paused_ = false;
    if (available_) {
        platform::pauseSounds(false);
    }
}

void Audio::stopAll() {
    if (available_) {
        platform::stopPhrase();
        platform::stopSounds();
    }
}

bool Audio::playPhrase(const std::vector<std::string>& clips, float volume) {
    ++phraseRequests_;
    lastPhrase_ = clips;
    if (!available_ || clips.empty()) {
        return false;
    }
    if (paused_) {
        platform::stopPhrase();
        return false;
    }
    std::vector<std::string> paths;
    paths.reserve(clips.size());
    for (const std::string& clip : clips) {
        paths.push_back(Files::fullPath(clip));
    }
    return platform::startPhrase(clips, paths, std::clamp(volume, 0.0f, 1.0f));
}

void Audio::stopPhrase() {
    if (available_) {
        platform::stopPhrase();
    }
}

bool Audio::isPhrasePlaying() const {
    return available_ && platform::phrasePlaying();
}

}  // namespace mv
