// Sound effects (SDL2_mixer on the desktop, Web Audio in the browser). With no sound device everything
// still works, silently (logged once).
#pragma once

#include <string>
#include <unordered_map>

namespace mv {

class Audio {
public:
    static Audio& instance();

    // Opens the sound device; false (logged once) when there is none. The director calls it. A headless
    // run, which no one hears, takes the silent device unless the environment names one.
    bool open(bool headless = false);
    void close();
    [[nodiscard]] bool isAvailable() const { return available_; }

    // Loads an effect ("sound/xylophone-g.mp3") so its first play does not wait for decoding.
    void preload(const std::string& file);
    // Plays once at a volume 0..1; the channel, or -1 when nothing plays (no device, missing file).
    int play(const std::string& file, float volume = 1.0f);
    void pauseAll();
    void resumeAll();
    void stopAll();
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Sounds started since the device opened, also while silent: a test hook for "did it ring".
    [[nodiscard]] int playRequests() const { return playRequests_; }

private:
    Audio() = default;
    // The platform's decoded sound (a Mix_Chunk*; in the browser only a mark), kept for the whole run.
    void* chunk(const std::string& file);

    bool available_ = false;
    bool paused_ = false;
    int playRequests_ = 0;
    std::unordered_map<std::string, void*> chunks_;
};

}  // namespace mv
