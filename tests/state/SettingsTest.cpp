// The settings file: the defaults on a first launch, a change kept across runs in its own file, a
// damaged or foreign file kept aside in one line, and a save that cannot reach the disk losing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "state/Settings.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so contents can be compared byte for byte. A file that
// cannot be opened reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next read. What the file held before is replaced.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class SettingsTest : public ::testing::Test {
protected:
    std::string path() const { return folder_.file(Settings::kFileName); }

    // Loads in a fresh object, as the next run does; what it logged.
    std::string loadAgain(SettingsData& loaded) const {
        // A new object shares nothing in memory with the one that saved, so what it holds after
        // loading comes from the file or the defaults.
        Settings next(path());
        // The capture must be ended before another starts, as GoogleTest allows one at a time; the
        // return below ends it.
        testing::internal::CaptureStderr();
        next.load();
        loaded = next.data();
        return testing::internal::GetCapturedStderr();
    }

    TempFolder folder_{"mirvaldex-settings-"};
};

TEST_F(SettingsTest, AFirstLaunchHasTheVoiceOnScanningOffAndWritesNothing) {
    Settings settings(path());
    settings.load();
    EXPECT_TRUE(settings.data().voice);
    EXPECT_FALSE(settings.data().scanning);
    EXPECT_EQ(settings.data().scanStep, 1.5f);
    // Loading alone must not create the file; only a change does.
    EXPECT_FALSE(fs::exists(path()));
}

TEST_F(SettingsTest, AChangeIsKeptAcrossRunsInItsOwnFile) {
    Settings settings(path());
    settings.load();
    ASSERT_TRUE(settings.setVoice(false));
    // A change writes all settings, not just the one that changed, so the untouched scanning line
    // appears with its default step.
    EXPECT_EQ(readBytes(path()), "mirvaldex settings 1\nvoice off\nscanning off 1.5\n");
    SettingsData loaded;
    EXPECT_EQ(loadAgain(loaded), "");
    EXPECT_FALSE(loaded.voice);
    ASSERT_TRUE(settings.setVoice(true));
    EXPECT_EQ(loadAgain(loaded), "");
    EXPECT_TRUE(loaded.voice);
    // The switch and its step are set in one call and share one line of the file; the voice line
    // keeps its last value.
    ASSERT_TRUE(settings.setScanning(true, 2.5f));
    EXPECT_EQ(readBytes(path()), "mirvaldex settings 1\nvoice on\nscanning on 2.5\n");
    EXPECT_EQ(loadAgain(loaded), "");
    EXPECT_TRUE(loaded.scanning);
    EXPECT_EQ(loaded.scanStep, 2.5f);
    // Nothing beside it but the file itself: no draft is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsTest, ADamagedOrForeignFileIsKeptAsideInOneLineAndTheDefaultsUsed) {
    // A known setting with a bad, missing or repeated value spoils the whole file, and so does a
    // missing or different first line. The step must be spelled as the game writes it: 1.50 equals
    // 1.5 as a number and is still refused.
    const std::string cases[] = {
        "",
        "voice off\n",
        "mirvaldex settings 2\nvoice off\n",
        "mirvaldex settings 1\nvoice maybe\n",
        "mirvaldex settings 1\nvoice off\nvoice on\n",
        "mirvaldex settings 1\nvoice\n",
        "mirvaldex settings 1\nvoice \n",
        "mirvaldex settings 1\nscanning on\n",
        "mirvaldex settings 1\nscanning yes 1.5\n",
        "mirvaldex settings 1\nscanning on 2\n",
        "mirvaldex settings 1\nscanning on 1.50\n",
        "mirvaldex settings 1\nscanning on  1.5\n",
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
        "mirvaldex settings 1\n" + std::string(5000, '#'),
    };
    for (const std::string& bytes : cases) {
        // Each case starts in an empty folder, or the .bad file of the case before would still be
        // there.
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        writeBytes(path(), bytes);
        SettingsData loaded;
        // These differ from the defaults, so the comparison below fails if loading leaves them
        // untouched.
        loaded.voice = false;
        loaded.scanning = true;
        std::string log = loadAgain(loaded);
        EXPECT_EQ(loaded, SettingsData{}) << testing::PrintToString(bytes);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(readBytes(path() + ".bad"), bytes) << "nothing is destroyed";
        EXPECT_FALSE(fs::exists(path()));
    }
}

TEST_F(SettingsTest, AFolderWhereTheFileBelongsIsMovedAside) {
    // This makes a folder under the settings file's own name, which cannot be read or replaced
    // like a file.
    fs::create_directories(path());
    SettingsData loaded;
    std::string log = loadAgain(loaded);
    EXPECT_TRUE(loaded.voice);
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    EXPECT_TRUE(fs::is_directory(path() + ".bad"));
    Settings settings(path());
    EXPECT_TRUE(settings.setVoice(false)) << "the place is free again";
}

// A later game's settings this one does not know are passed over, and what both know is read.
TEST_F(SettingsTest, ASettingOfALaterGameIsPassedOver) {
    // The unknown name "contrast" is skipped without a log line, and reading goes on to the voice
    // line after it. An unknown value of a known setting, such as "voice maybe", is refused
    // instead.
    writeBytes(path(), "mirvaldex settings 1\ncontrast high\nvoice off\n");
    SettingsData loaded;
    EXPECT_EQ(loadAgain(loaded), "");
    EXPECT_FALSE(loaded.voice);
}

TEST_F(SettingsTest, ASaveThatCannotReachTheDiskKeepsTheOldFile) {
    Settings settings(path());
    ASSERT_TRUE(settings.setVoice(false));
    {
        // The braces end the full disk before the file is read back below.
        FullDisk full(4);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(settings.setVoice(true));
        testing::internal::GetCapturedStderr();
    }
    // The earlier save is still whole, so a save must not empty the old file before the new text
    // is fully written.
    EXPECT_EQ(readBytes(path()), "mirvaldex settings 1\nvoice off\nscanning off 1.5\n");
}

TEST_F(SettingsTest, WithoutADataFolderNothingIsSaved) {
    Settings settings("");
    settings.load();
    EXPECT_TRUE(settings.data().voice);
    // The false result tells that nothing was saved, not that the change was refused: the next
    // check finds the voice off.
    EXPECT_FALSE(settings.setVoice(false));
    EXPECT_FALSE(settings.data().voice) << "the run still hears the change";
}

TEST_F(SettingsTest, TheTextOfTheFileReadsBackAsItsSettings) {
    for (bool on : {true, false}) {
        for (float step : SettingsData::kScanSteps) {
            SettingsData data;
            data.voice = on;
            // Scanning takes the opposite of the voice, so mixing up the two switches in writing
            // or reading would show.
            data.scanning = !on;
            data.scanStep = step;
            EXPECT_EQ(Settings::parse(Settings::format(data)), data);
        }
    }
}

}  // namespace
