// Speech through the disk driver, which writes what the device plays to a file: a phrase of clips plays
// as one stretch of sound, a stop or a new phrase cuts it, and without a device nothing is heard. The
// file's length is the device's clock: when things happen is read from it, never from the wall clock,
// which a busy machine lets run ahead of the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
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
        waitForTheEnd();
        Audio::instance().close();
        return measure(framesOf(folder_.file(name)), leftOf(folder_.file(name)));
    }

    // The device's own clock: the frames it has written to its file so far.
    [[nodiscard]] std::size_t framesPlayed(const std::string& name) const {
        std::error_code error;
        std::uintmax_t bytes = std::filesystem::file_size(folder_.file(name), error);
        return error ? 0 : static_cast<std::size_t>(bytes) / (2 * kChannels);
    }

    // Lets the device play `seconds` more of its own time, however slowly a busy machine runs it.
    void playFor(const std::string& name, double seconds) const {
        const std::size_t until = framesPlayed(name) + static_cast<std::size_t>(seconds * kRate);
        waitUntil([&] { return framesPlayed(name) >= until; });
        EXPECT_GE(framesPlayed(name), until) << "the device stopped playing";
    }

    static void waitForTheEnd() {
        waitUntil([] { return !Audio::instance().isPhrasePlaying(); });
        EXPECT_FALSE(Audio::instance().isPhrasePlaying()) << "the phrase never ended";
    }

    // Only keeps a device that has stopped from hanging the test: every figure checked is the
    // device's own time, never the wall clock's.
    template <typename Done>
    static void waitUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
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

// Where the device had got to when the phrase was cut, in frames: between the two readings of its
// clock around the call, plus the buffers already mixed but not yet in the file.
struct Cut {
    std::size_t notBefore = 0;
    std::size_t notAfter = 0;
};
constexpr std::size_t kFramesInFlight = 4 * 1024;  // the mixer's buffers are 1024 frames

// The last sounding frame's index, counted from the device's first frame.
std::size_t lastSoundOf(const std::vector<double>& frames) {
    std::size_t last = frames.size();
    while (last > 0 && frames[last - 1] <= kSilence) {
        --last;
    }
    return last;
}

TEST_F(SpeechTest, AStopCutsThePhrase) {
    openDisk("stopped.raw", true);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.playPhrase(kPrompt));
    EXPECT_TRUE(audio.isPhrasePlaying());
    playFor("stopped.raw", 0.4);
    Cut cut{framesPlayed("stopped.raw")};
    audio.stopPhrase();
    cut.notAfter = framesPlayed("stopped.raw") + kFramesInFlight;
    EXPECT_FALSE(audio.isPhrasePlaying());
    playFor("stopped.raw", 0.3);
    audio.close();
    std::vector<double> frames = framesOf(folder_.file("stopped.raw"));
    Sounding heard = measure(frames, leftOf(folder_.file("stopped.raw")));
    // The whole phrase lasts over two seconds: what was heard is its beginning, up to the stop.
    EXPECT_GT(heard.seconds, 0.2);
    EXPECT_LE(lastSoundOf(frames), cut.notAfter) << "sound went on after the stop";
    EXPECT_GE(lastSoundOf(frames) + static_cast<std::size_t>(0.08 * kRate), cut.notBefore)
        << "the phrase fell silent before the stop";
}

TEST_F(SpeechTest, ANewPhraseCutsTheOneBeingSpoken) {
    openDisk("cut.raw", true);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.playPhrase(kPrompt));
    playFor("cut.raw", 0.3);
    Cut cut{framesPlayed("cut.raw")};
    ASSERT_TRUE(audio.playPhrase({"voice/en/end-great.mp3"}));
    cut.notAfter = framesPlayed("cut.raw") + kFramesInFlight;
    waitForTheEnd();
    audio.close();
    std::vector<double> frames = framesOf(folder_.file("cut.raw"));
    Sounding heard = measure(frames, leftOf(folder_.file("cut.raw")));
    Sounding great = spoken({"voice/en/end-great.mp3"}, "great.raw");
    // The cut beginning of the first, then the whole second from where the first was cut: the first
    // neither played on under the second nor waited to finish before it.
    const auto secondBegan = lastSoundOf(frames) - static_cast<std::size_t>(great.seconds * kRate);
    EXPECT_GE(secondBegan + 100, cut.notBefore);
    EXPECT_LE(secondBegan, cut.notAfter);
    EXPECT_GT(heard.seconds, great.seconds + 0.2) << "the first phrase was heard before the cut";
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
