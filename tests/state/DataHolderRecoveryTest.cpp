// What the store does when its files fail it: damaged or foreign state files, a state file that fails
// to read, saves that cannot reach the disk, a process killed while saving, and no readable file at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "ByteFiles.h"
#include "StoreFixture.h"
#include "engine/Files.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"
#include "support/FullDisk.h"
#include "support/LyingStateFile.h"
#include "support/SaveWatch.h"
#include "support/TestSeed.h"

namespace {

namespace fs = std::filesystem;
using Span = mv::ProgressNotice::Span;

class DataHolderRecoveryTest : public StoreFixture {
protected:
    // A state file of the game's key holding `write`'s values.
    template <typename Write>
    std::string writeRawStateFile(Write write) {
        mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
        EXPECT_TRUE(file->startWrite(holder_->statePath()));
        write(*file);
        EXPECT_TRUE(file->close());
        return readBytes(holder_->statePath());
    }

    // Relaunches over the current state file and expects the fallback: the file kept aside as `aside`,
    // the state seeded from the initial data, one line logged.
    void expectKeptAsideAndSeeded(const std::string& original, const std::string& aside) {
        DataHolder* next = relaunch();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(next->loadState());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(aside), std::string::npos) << log;
        EXPECT_EQ(next->state(), initialData());
        EXPECT_EQ(readBytes(aside), original) << "nothing is destroyed";
        EXPECT_EQ(readBytes(next->statePath()), readBytes(resourcePath_));
    }

    std::string aside(int number = 1) const {
        return holder_->statePath() + ".bad" + (number == 1 ? "" : std::to_string(number));
    }
};

}  // namespace

TEST_F(DataHolderRecoveryTest, AnotherVersionIsKeptAsideAndTheStateStartsAfresh) {
    std::string original = writeRawStateFile([](FileHelper& f) {
        f.writeInt(5);
        f.writeString("2.0");
        f.writeInt(3);
        f.writeInt(777);
    });
    expectKeptAsideAndSeeded(original, aside());
}

TEST_F(DataHolderRecoveryTest, FileClaimingBillionsOfBlocksOrLevelsFallsBack) {
    struct Case {
        const char* what;
        std::int32_t blocks;
        std::int32_t levels;
    };
    int number = 1;
    for (Case c : {Case{"2^31 - 1 blocks", INT_MAX, 0}, Case{"2^31 blocks read as negative", INT_MIN, 0},
                   Case{"2^31 - 1 levels", 3, INT_MAX}}) {
        SCOPED_TRACE(c.what);
        std::string original =
            writeRawStateFile([&](FileHelper& f) { writeLyingCounts(f, c.blocks, c.levels); });
        // The file must tell the lie the case names, not trip over something else first.
        mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
        std::string claim = "claims " + std::to_string(c.levels != 0 ? c.levels : c.blocks);
        EXPECT_NE(StateFile::read(*file, holder_->statePath()).problem.find(claim), std::string::npos);
        expectKeptAsideAndSeeded(original, aside(number++));
    }
}

TEST_F(DataHolderRecoveryTest, DataThatBreakTheInvariantsAreKeptAside) {
    struct Case {
        const char* what;
        void (*damage)(StateData&);
    };
    const Case cases[] = {
        {"two blocks",
         [](StateData& d) {
             d.blockLocks.pop_back();
             d.levels.erase(2);
         }},
        {"a level out of place", [](StateData& d) { d.levels[1][1].level = 0; }},
        {"a level of another block", [](StateData& d) { d.levels[2][2].block = 1; }},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StateData data = withProgress(initialData());
        c.damage(data);
        writeStateFile(holder_->statePath(), data);
        expectKeptAsideAndSeeded(readBytes(holder_->statePath()), aside(number++));
    }
    EXPECT_TRUE(fs::exists(aside(1))) << "a later bad file does not replace an earlier one";
}

TEST_F(DataHolderRecoveryTest, DamagedStateWithoutInitialDataIsKeptAndTheGameCannotStart) {
    std::string original = writeRawStateFile([](FileHelper& f) { f.writeString("garbage"); });
    fs::remove(resourcePath_);
    DataHolder* next = relaunch();
    EXPECT_FALSE(next->loadState());
    EXPECT_EQ(readBytes(aside()), original);
}

TEST_F(DataHolderRecoveryTest, NeitherFileReadableGivesOneLineNamingBoth) {
    fs::remove(holder_->statePath());
    fs::remove(resourcePath_);
    DataHolder* next = relaunch();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(next->loadState());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(next->statePath()), std::string::npos) << log;
    EXPECT_NE(log.find(next->initialDataPath()), std::string::npos) << log;
}

TEST_F(DataHolderRecoveryTest, FolderThatCannotBeWrittenPlaysAndSaysOnceThatNothingIsKept) {
    // A plain file where the folder should be refuses every write, even to root.
    std::string notAFolder = data_.file("not-a-folder");
    writeBytes(notAFolder, "x");
    mv::Files::setWritablePath(notAFolder);
    DataHolder* next = relaunch();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(next->loadState()) << "the initial data are enough to play";
    next->completed(0, 0, 3);
    next->growTree(60);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(notices(), std::vector<Span>{Span::ForThisRun}) << "the player is told once";
    EXPECT_EQ(next->state().levels.at(0)[0].stars, 3);
    EXPECT_FALSE(next->keepsProgress());
    EXPECT_FALSE(next->saveState());
    size_t said = 0;
    for (size_t at = log.find("will not be kept"); at != std::string::npos;
         at = log.find("will not be kept", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u) << log;
    EXPECT_EQ(log.find("next save tries again"), std::string::npos) << log;
}

// Reading this process's memory from address 0 fails with EIO, as a disk with a bad sector does. The
// file may hold the child's progress, so neither a save nor a wipe may write over it or move it aside.
TEST_F(DataHolderRecoveryTest, ReadErrorLeavesTheFileAloneAndPlaysWithoutKeepingProgress) {
    const std::string path = holder_->statePath();
    const fs::path failingFile = "/proc/self/mem";
    fs::remove(path);
    fs::create_symlink(failingFile, path);
    DataHolder* next = relaunch();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(next->loadState()) << "the initial data are enough to play";
    next->completed(0, 0, 3);
    EXPECT_EQ(next->getStars(0, 0), 3) << "the game plays on";
    EXPECT_FALSE(next->saveState());
    EXPECT_TRUE(next->dropStats());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(path + " cannot be read: an I/O error"), std::string::npos) << log;
    EXPECT_NE(log.find("will not be kept"), std::string::npos) << log;
    EXPECT_TRUE(fs::is_symlink(path) && fs::read_symlink(path) == failingFile) << "left as it was";
    EXPECT_FALSE(fs::exists(fs::symlink_status(aside())));
}

TEST_F(DataHolderRecoveryTest, AStateFileThatCannotBeReplacedKeepsTheProgressForTheNextSave) {
    // The drafts write fine, but nothing, not even root, renames a file over a folder.
    fs::remove(holder_->statePath());
    fs::create_directory(holder_->statePath());
    holder_->completed(0, 0, 3);
    EXPECT_TRUE(holder_->isDirty()) << "a failed save is not taken for a done one";
    EXPECT_FALSE(holder_->saveState());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data_.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{DataHolder::kStateFileName}) << "no draft left behind";

    fs::remove(holder_->statePath());
    EXPECT_TRUE(holder_->saveState());
    DataHolder* next = relaunch();
    ASSERT_TRUE(next->loadState());
    EXPECT_EQ(next->getStars(0, 0), 3);
}

// Writes beyond a size limit fail as on a full disk: the draft is cut short, never the state file.
// The player hears of it once while the saves keep failing, and again when they fail after one went
// through.
TEST_F(DataHolderRecoveryTest, FullDiskKeepsTheOldFileAndTheNextSaveRetries) {
    std::string before = readBytes(holder_->statePath());
    {
        FullDisk full(32);
        holder_->completed(0, 0, 3);
        holder_->completed(0, 0, 3);
    }
    EXPECT_TRUE(holder_->isDirty());
    EXPECT_EQ(readBytes(holder_->statePath()), before);
    EXPECT_EQ(notices(), std::vector<Span>{Span::ForNow});

    holder_->openLevel(0, 0);  // changes nothing itself, but the state is still dirty
    EXPECT_FALSE(holder_->isDirty());
    {
        FullDisk full(32);
        holder_->completed(0, 1, 3);
    }
    EXPECT_EQ(notices(), (std::vector<Span>{Span::ForNow, Span::ForNow}));
    holder_->openLevel(0, 1);
    DataHolder* next = relaunch();
    ASSERT_TRUE(next->loadState());
    EXPECT_EQ(next->getStars(0, 0), 3);
    EXPECT_FALSE(next->isLocked(0, 1));
}

// A child process saves in a loop and is killed a random moment into one of its first saves: the state
// file is always either the previous or the new state, never a torn one. Where a kill lands depends on
// how busy the machine is, so the trials go on until enough of them hit a save, within a bound.
TEST_F(DataHolderRecoveryTest, KillDuringSaveKeepsACompleteStateFile) {
    constexpr int kKillsMidSaveWanted = 8;
    constexpr int kMostTrials = 60;
    std::mt19937 random(testSeed("MIRVALDEX_KILL_SEED", "store kill test"));
    std::uniform_int_distribution<int> savesToPass(0, 3);
    // A save takes about a millisecond; the next one follows at once.
    std::uniform_int_distribution<int> delay(0, 1000);
    int killedMidSave = 0;
    int trials = 0;
    for (; trials < kMostTrials && killedMidSave < kKillsMidSaveWanted; ++trials) {
        SCOPED_TRACE("trial " + std::to_string(trials));
        DataHolder* parent = relaunch();
        ASSERT_TRUE(parent->loadState());
        int ageBefore = parent->getTreeAge();
        SaveWatch watch(data_.path(), DataHolder::kStateFileName);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                parent->growTree(1);
            }
        }
        bool saving = watch.waitForSaves(1 + savesToPass(random), std::chrono::seconds(10));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_TRUE(saving) << "the child did not save";
        watch.update();
        killedMidSave += watch.saveUnderWay() ? 1 : 0;

        mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
        StateFile::ReadResult result = StateFile::read(*file, parent->statePath());
        ASSERT_EQ(result.status, StateFile::Status::Loaded) << result.problem;
        EXPECT_EQ(StateFile::invariantProblem(result.data), "");
        EXPECT_GE(result.data.treeAge, ageBefore);
    }
    std::printf("store kill test: %d of %d kills landed in the middle of a save\n", killedMidSave, trials);
    RecordProperty("kills_mid_save", killedMidSave);
    EXPECT_GE(killedMidSave, kKillsMidSaveWanted) << "too few kills tested a save";
}
