// Starts SDL's audio on the dummy device, the image, font and mixer libraries, for every test.
#include "SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace mv::content {
namespace {

class SdlLibraries : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed; an explicit choice is kept
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        // No allowed changes: SDL converts to exactly 16-bit mono, which the sound checks read.
        ASSERT_EQ(Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

[[maybe_unused]] ::testing::Environment* const kLibraries =
    ::testing::AddGlobalTestEnvironment(new SdlLibraries);

}  // namespace

std::filesystem::path resourceRoot() {
    const char* fromEnvironment = std::getenv("MIRVALDEX_RESOURCES");
    return fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment
                                                                  : MIRVALDEX_TEST_RESOURCES;
}

}  // namespace mv::content
