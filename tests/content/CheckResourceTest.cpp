// The loading checks reject what the game could not use, and name the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Mp3Frames.h"
#include "ResourceCheck.h"
#include "SdlLibraries.h"

namespace mv::content {
namespace {
namespace fs = std::filesystem;

// Feeds damaged files to checkResource and expects one line back that starts with the file's name
// and contains the matching fault. Some are cut or altered from shipped resources, which bytesOf
// reads whole, and the rest are short literals. The fixture gives each test a scratch folder tree
// to write into, and an empty answer from checkResource means the file passed. The last test runs
// scanMp3 alone on a shipped sound.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class BrokenFiles : public testing::Test {
protected:
    void SetUp() override {
        // A run that was killed leaves its folder behind, and process ids recur, so old files are
        // cleared first.
        fs::remove_all(root_);
        // An ofstream does not create folders, and write does not report a failure, so the folders
        // must exist beforehand.
        for (const char* folder : {"img", "sound", "fonts", "anim", "res"}) {
            fs::create_directories(root_ / folder);
        }
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }

    // One folder per test and process: ctest runs the cases of this fixture side by side.
    const fs::path root_ =
        fs::path(testing::TempDir()) /
        ("mirvaldex_broken_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(getpid()));
};

TEST_F(BrokenFiles, AreReportedByNameWithTheirFault) {
    const std::string png = bytesOf(resourceRoot() / "img/back.png");
    const std::string mp3 = bytesOf(resourceRoot() / "sound/xylophone-g.mp3");
    // A file that cannot be opened reads as an empty string. Stopping here also keeps mp3.size() -
    // 100 below from wrapping round.
    ASSERT_GT(png.size(), 1000u);
    ASSERT_GT(mp3.size(), 1000u);
    std::string garbledMp3 = mp3;
    garbledMp3[garbledMp3.size() / 2] = '\0';          // breaks the sync of whichever frame sits there...
    garbledMp3.insert(garbledMp3.size() / 2, "junk");  // ...or shifts every frame after it

    struct Case {
        std::string name;
        std::string bytes;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"img/text.png", "just some text, no image", "has no PNG signature"},
        {"img/cut.png", png.substr(0, png.size() / 2), "does not decode"},
        {"sound/cut.mp3", mp3.substr(0, mp3.size() - 100), "not a clean MP3"},
        {"sound/garbled.mp3", garbledMp3, "not a clean MP3"},
        {"sound/wave.mp3", "RIFF\x24\0\0\0WAVEfmt ", "not a clean MP3"},
        {"fonts/picture.ttf", png, "not a font"},
        {"anim/BIRD_ske.json", R"({"name": "bird", "armature": []})", "without an armature"},
        {"anim/BIRD_tex.json", R"({"imagePath": "BIRD_tex.png", "SubTexture": [{"name": "head"}]})",
         "has a texture BIRD_tex.png that cannot be read"},
        {"anim/other.json", "{ not json", "not a JSON object"},
        {"res/mirvaldex.ini", std::string(20, 'x'), "not a whole number of 16-byte blocks"},
        {"img/sprite.gif", "GIF89a", "a kind the game does not load"},
    };
    for (const auto& c : cases) {
        write(c.name, c.bytes);
        const std::string fault = checkResource(root_, c.name);
        EXPECT_TRUE(fault.starts_with(c.name + ": ")) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << " gave: " << fault;
    }
    // This file is never written, so the answer comes from the existence test, before the
    // extension is looked at.
    EXPECT_EQ(checkResource(root_, "img/absent.png"), "img/absent.png: missing");
}

TEST_F(BrokenFiles, SoundFilesThatAreWholeStillPass) {
    // The whole sound passes the frame walk and is then decoded, so this test needs the mixer open
    // for 16-bit mono.
    write("sound/copy.mp3", bytesOf(resourceRoot() / "sound/xylophone-g.mp3"));
    // Two blocks of 16 bytes; the check looks at the length and not at the content.
    write("res/blocks.ini", std::string(32, '\0'));
    EXPECT_EQ(checkResource(root_, "sound/copy.mp3"), "");
    EXPECT_EQ(checkResource(root_, "res/blocks.ini"), "");
}

TEST(Mp3Frames, WalkEveryFrameOfAShippedSound) {
    const Mp3Scan scan = scanMp3(bytesOf(resourceRoot() / "sound/xylophone-e1.mp3"));
    EXPECT_EQ(scan.fault, "");
    EXPECT_EQ(scan.sampleRate, 44100);
    EXPECT_GT(scan.frames, 30);
    // Between 1.0 and 1.4 seconds is about 38 to 54 frames of 1152 samples at 44100 Hz, so the
    // bound of 30 above is a loose one.
    EXPECT_NEAR(scan.seconds, 1.2, 0.2);
}

}  // namespace
}  // namespace mv::content
