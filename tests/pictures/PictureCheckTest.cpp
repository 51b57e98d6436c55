// The README pictures check as the test command runs it: it passes only when every picture the README
// shows is committed, made and alike, and names each one that is not.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Image.h"
#include "support/TempFolder.h"

namespace {

// A grey 40 x 30 picture, with a `size` x `size` white square in its corner when `size` > 0.
mv::Image picture(int size = 0) {
    mv::Image image{40, 30, std::vector<std::uint8_t>(40 * 30 * 4, 128)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                image.pixels[static_cast<std::size_t>((y * 40 + x) * 4 + channel)] = 255;
            }
        }
    }
    return image;
}

class PictureCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(committed_);
        std::filesystem::create_directories(made_);
        std::ofstream(readme_)
            << "![a](docs/images/a.png)\n![b](docs/images/b.png) and again docs/images/a.png\n";
        for (const char* name : {"a.png", "b.png"}) {
            ASSERT_TRUE(picture().savePng(committed_ + name));
            ASSERT_TRUE(picture().savePng(made_ + name));
        }
    }

    // The check's exit status, its output in `output`.
    int check(std::string& output) const {
        const std::string command =
            std::string(MIRVALDEX_PICTURECHECK) + " " + readme_ + " " + committed_ + " " + made_;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        const int status = pipe ? pclose(pipe) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempFolder folder_{"mirvaldex-pictures-"};
    std::string readme_ = folder_.file("README.md");
    std::string committed_ = folder_.file("committed/");
    std::string made_ = folder_.file("made/");
};

TEST_F(PictureCheckTest, PassesWhenEveryPictureIsAlike) {
    // Up to 16 pixels may change by any amount, as edge pixels can on another machine.
    ASSERT_TRUE(picture(4).savePng(made_ + "b.png"));
    std::string output;
    EXPECT_EQ(check(output), 0) << output;
    EXPECT_NE(output.find("all 2 pictures current"), std::string::npos) << output;
}

TEST_F(PictureCheckTest, NamesAPictureThatChangedAndHowFar) {
    ASSERT_TRUE(picture(5).savePng(made_ + "b.png"));
    std::string output;
    EXPECT_EQ(check(output), 1) << output;
    EXPECT_NE(
        output.find("DIFFERS b.png: 25 of 1200 pixels (2.083%) off by more than 8, up to 127, within x 0..4, "
                    "y 0..4"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("ok      a.png"), std::string::npos) << output;
}

TEST_F(PictureCheckTest, NamesPicturesNotMadeNotShownOrNotCommitted) {
    std::filesystem::remove(made_ + "a.png");
    ASSERT_TRUE(picture().savePng(committed_ + "stray.png"));
    std::filesystem::remove(committed_ + "b.png");
    std::string output;
    EXPECT_EQ(check(output), 1) << output;
    EXPECT_NE(output.find("MISSING a.png: not made by scripts/screenshots.sh"), std::string::npos) << output;
    EXPECT_NE(output.find("MISSING b.png: not committed,"), std::string::npos) << output;
    EXPECT_NE(output.find("MISSING stray.png: not shown in the README, not made"), std::string::npos)
        << output;
    EXPECT_NE(output.find("3 of 3 pictures are not current"), std::string::npos) << output;
}

}  // namespace
