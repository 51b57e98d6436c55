// Sound effects and speech (SDL2_mixer on the desktop, Web Audio in the browser). With no sound device
// everything still works, silently (logged once).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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
    // Pausing also cuts the phrase being spoken: it is not taken up again on resuming.
    void pauseAll();
    void resumeAll();
    // Every effect and the phrase.
    void stopAll();
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Sounds started since the device opened, also while silent: a test hook for "did it ring".
    [[nodiscard]] int playRequests() const { return playRequests_; }

    // [SECTION] Speech
    // One phrase at a time, on a channel of its own beside the effects.
    // Speaks the clips ("voice/en/end-three.mp3") one after another as one phrase: the silence a
    // decoder leaves at both ends of each clip is left out, and each clip starts on the sample after the
    // last one's sound, so that pieces recorded for joining sound as one sentence. A new phrase, or
    // stopPhrase, cuts the one being spoken. False when nothing will be heard: no device, paused, the
    // browser's audio not yet unlocked by a touch, a clip that cannot be loaded (logged; the phrase
    // being spoken is cut all the same). In the browser clips not in the resource package are fetched
    // from the site by their name, the first time they are asked for; one that cannot be fetched is
    // found out only then, and the phrase is dropped (said on the console).
    bool playPhrase(const std::vector<std::string>& clips, float volume = 1.0f);
    void stopPhrase();
    // True from a playPhrase that will be heard until its last clip has played or it is cut; in the
    // browser also while its clips are still on their way.
    [[nodiscard]] bool isPhrasePlaying() const;
    // Phrases asked for since the device opened, also while silent.
    [[nodiscard]] int phraseRequests() const { return phraseRequests_; }
    // The clips of the last phrase asked for, also while silent: with phraseRequests, what a test hears.
    [[nodiscard]] const std::vector<std::string>& lastPhrase() const { return lastPhrase_; }

private:
    Audio() = default;
    // The platform's decoded sound (a Mix_Chunk*; in the browser only a mark), kept for the whole run.
    void* chunk(const std::string& file);

    bool available_ = false;
    bool paused_ = false;
    int playRequests_ = 0;
    int phraseRequests_ = 0;
    std::vector<std::string> lastPhrase_;
    std::unordered_map<std::string, void*> chunks_;
};

}  // namespace mv
