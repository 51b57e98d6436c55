// Audio: plays on a device when there is one, and runs silently (never failing) when there is none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL.h>

namespace mv {
namespace {

// Checks sound playback with three kinds of SDL driver: one that does not exist, the dummy and the
// disk writer. Each test picks its driver through SDL_AUDIODRIVER before it opens the shared Audio
// instance. The fixture closes that instance before and after, so no test inherits an open device,
// then puts the caller's variable back.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because a later setenv may invalidate getenv's pointer. Unset and
        // empty both become "", which TearDown restores as unset.
        savedDriver_ = driver ? driver : "";
        Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        Audio::instance().close();
    }
    void TearDown() override {
        Audio::instance().close();
        if (savedDriver_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        }
    }
    std::string savedDriver_;
};

TEST_F(AudioTest, WithoutADeviceEverythingRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Audio& audio = Audio::instance();
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.isAvailable());
    audio.preload("sound/xylophone-g.mp3");
    // With no device the call returns -1 instead of a channel, yet it still counts as a request
    // below.
    EXPECT_EQ(audio.play("sound/xylophone-g.mp3", 0.5f), -1);
    audio.pauseAll();
    EXPECT_TRUE(audio.isPaused());
    audio.resumeAll();
    audio.stopAll();
    EXPECT_EQ(audio.playRequests(), 1);
}

// Whatever draws the frames: a headless run with the recording renderer opens no sound card either.
TEST_F(AudioTest, AHeadlessRunTakesTheSilentDeviceUnlessTheEnvironmentNamesOne) {
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(Audio::instance().open(true));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    Audio::instance().close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // SDL's disk driver writes its samples to a file, so /dev/null swallows them.
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ASSERT_TRUE(Audio::instance().open(true));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(AudioTest, OnADevicePlaysPreloadedAndMissingSoundsSafely) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.open());
    audio.preload("sound/xylophone-e1.mp3");
    EXPECT_GE(audio.play("sound/xylophone-e1.mp3", 1.0f), 0);
    EXPECT_EQ(audio.play("sound/none.mp3"), -1);
    audio.pauseAll();
    EXPECT_TRUE(audio.isPaused());
    audio.resumeAll();
    EXPECT_FALSE(audio.isPaused());
    // The missing sound counts too: one request that played and one that returned -1.
    EXPECT_EQ(audio.playRequests(), 2);
}

}  // namespace
}  // namespace mv
