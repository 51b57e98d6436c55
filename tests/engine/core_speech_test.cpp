// Speech through the disk driver, which writes what the device plays to a file: a phrase of clips plays
// as one stretch of sound, a stop or a new phrase cuts it, and without a device nothing is heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/TempFolder.h"

namespace mv {
namespace {

// What the game opens: 44.1 kHz, two channels of 16-bit samples.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kSilence = 0.001;  // -60 dBFS, the engine's own threshold

const std::vector<std::string> kPrompt = {"voice/en/lead-find_the_clock_that_shows.mp3",
                                          "voice/en/lead-twenty-five_past.mp3", "voice/en/end-three.mp3"};

// The device's output as the loudest channel of each frame, in 0..1.
std::vector<double> framesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> frames(bytes.size() / (2 * kChannels));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (int c = 0; c < kChannels; ++c) {
            std::size_t at = (i * kChannels + static_cast<std::size_t>(c)) * 2;
            auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
            frames[i] = std::max(frames[i], std::abs(sample / 32768.0));
        }
    }
    return frames;
}

struct Sounding {
    double seconds = 0;       // from the first sounding frame to the last
    double longestQuiet = 0;  // the longest silence between them, in seconds
    double largestStep = 0;   // the largest change between two frames (a click jumps)
};

Sounding measure(const std::vector<double>& frames, const std::vector<double>& signedFrames) {
    Sounding result;
    std::size_t first = 0;
    while (first < frames.size() && frames[first] <= kSilence) {
        ++first;
    }
    std::size_t last = frames.size();
    while (last > first && frames[last - 1] <= kSilence) {
        --last;
    }
    result.seconds = static_cast<double>(last - first) / kRate;
    std::size_t quiet = 0;
    for (std::size_t i = first; i < last; ++i) {
        quiet = frames[i] <= kSilence ? quiet + 1 : 0;
        result.longestQuiet = std::max(result.longestQuiet, static_cast<double>(quiet) / kRate);
        if (i > first) {
            result.largestStep =
                std::max(result.largestStep, std::abs(signedFrames[i] - signedFrames[i - 1]));
        }
    }
    return result;
}

// The left channel with its sign, for the steps between frames.
std::vector<double> leftOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> left(bytes.size() / (2 * kChannels));
    for (std::size_t i = 0; i < left.size(); ++i) {
        std::size_t at = i * kChannels * 2;
        left[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                            static_cast<std::uint8_t>(bytes[at + 1]) << 8) /
                  32768.0;
    }
    return left;
}

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        Audio::instance().close();
    }
    void TearDown() override {
        Audio::instance().close();
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Opens the disk device writing to `name`; `realTime` paces it as a sound card would, otherwise it
    // plays as fast as it can.
    void openDisk(const std::string& name, bool realTime) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", folder_.file(name).c_str(), 1);
        if (realTime) {
            unsetenv("SDL_DISKAUDIODELAY");
        } else {
            setenv("SDL_DISKAUDIODELAY", "0", 1);
        }
        ASSERT_TRUE(Audio::instance().open());
    }

    // Plays the phrase to its end on a fast disk device; what the file holds.
    Sounding spoken(const std::vector<std::string>& clips, const std::string& name) {
        openDisk(name, false);
        EXPECT_TRUE(Audio::instance().playPhrase(clips));
        waitForTheEnd(10.0);
        Audio::instance().close();
        return measure(framesOf(folder_.file(name)), leftOf(folder_.file(name)));
    }

    static void waitForTheEnd(double seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Audio::instance().isPhrasePlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(Audio::instance().isPhrasePlaying()) << "the phrase never ended";
    }

    TempFolder folder_{"mirvaldex-speech-"};
};

// Each clip alone, then all three as one phrase: the phrase is exactly as long as its clips' sound, with
// no silence or click where they meet.
TEST_F(SpeechTest, APhraseOfClipsPlaysAsOneStretchOfSound) {
    double clipsSeconds = 0;
    for (std::size_t i = 0; i < kPrompt.size(); ++i) {
        Sounding clip = spoken({kPrompt[i]}, "clip" + std::to_string(i) + ".raw");
        EXPECT_GT(clip.seconds, 0.3) << kPrompt[i];
        clipsSeconds += clip.seconds;
    }
    Sounding phrase = spoken(kPrompt, "phrase.raw");
    EXPECT_NEAR(phrase.seconds, clipsSeconds, 0.005);
    EXPECT_LT(phrase.longestQuiet, 0.08);
    EXPECT_LT(phrase.largestStep, 0.3);
}

TEST_F(SpeechTest, AStopCutsThePhrase) {
    openDisk("stopped.raw", true);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.playPhrase(kPrompt));
    EXPECT_TRUE(audio.isPhrasePlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    audio.stopPhrase();
    EXPECT_FALSE(audio.isPhrasePlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio.close();
    std::vector<double> frames = framesOf(folder_.file("stopped.raw"));
    Sounding heard = measure(frames, leftOf(folder_.file("stopped.raw")));
    // The whole phrase lasts over two seconds; what was heard ends with the stop, well before the file.
    EXPECT_GT(heard.seconds, 0.1);
    EXPECT_LT(heard.seconds, 0.8);
    std::size_t lastSound = frames.size();
    while (lastSound > 0 && frames[lastSound - 1] <= kSilence) {
        --lastSound;
    }
    EXPECT_GT(static_cast<double>(frames.size() - lastSound) / kRate, 0.15) << "sound went on after the stop";
}

TEST_F(SpeechTest, ANewPhraseCutsTheOneBeingSpoken) {
    openDisk("cut.raw", true);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.playPhrase(kPrompt));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(audio.playPhrase({"voice/en/end-great.mp3"}));
    waitForTheEnd(5.0);
    audio.close();
    Sounding heard = measure(framesOf(folder_.file("cut.raw")), leftOf(folder_.file("cut.raw")));
    Sounding great = spoken({"voice/en/end-great.mp3"}, "great.raw");
    // The cut beginning of the first, then the whole second: far shorter than both.
    EXPECT_GT(heard.seconds, great.seconds + 0.1);
    EXPECT_LT(heard.seconds, great.seconds + 0.7);
}

TEST_F(SpeechTest, WithoutADeviceNothingIsHeardAndNothingFails) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Audio& audio = Audio::instance();
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.playPhrase(kPrompt));
    EXPECT_FALSE(audio.isPhrasePlaying());
    audio.stopPhrase();
    EXPECT_EQ(audio.phraseRequests(), 1);
}

TEST_F(SpeechTest, AMissingClipSaysNothingAndCutsThePhrase) {
    openDisk("missing.raw", true);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.playPhrase(kPrompt));
    EXPECT_FALSE(audio.playPhrase({"voice/en/end-three.mp3", "voice/en/none.mp3"}));
    EXPECT_FALSE(audio.isPhrasePlaying());
}

TEST_F(SpeechTest, PausingCutsThePhraseAndAPausedDeviceSpeaksNot) {
    openDisk("paused.raw", true);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.playPhrase(kPrompt));
    audio.pauseAll();
    EXPECT_FALSE(audio.isPhrasePlaying());
    EXPECT_FALSE(audio.playPhrase(kPrompt));
    audio.resumeAll();
    EXPECT_FALSE(audio.isPhrasePlaying()) << "a cut phrase is not taken up again";
    EXPECT_TRUE(audio.playPhrase(kPrompt));
}

}  // namespace
}  // namespace mv
