// What a state file from anywhere cannot do to the loader: ages and types the game never writes, counts
// and sizes beyond the caps, strings without end, entries that are not files, bytes meant for a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "ByteFiles.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/StateFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Blocks of `levels` hour lessons each, as a valid file would hold them.
StateData stateOf(int blocks, int levels) {
    // Each record's block and level match its place, which the invariants demand. `levels` has to
    // be at least 1, since the map entry of a block is made by its first record.
    StateData data;
    for (int block = 0; block < blocks; ++block) {
        data.blockLocks.push_back(block != 0);
        for (int level = 0; level < levels; ++level) {
            LevelDescription record;
            record.block = block;
            record.level = level;
            record.type = LevelType::HourSetDigital;
            data.levels[block].push_back(record);
        }
    }
    return data;
}

class StateBoundsTest : public ::testing::Test {
protected:
    StateFile::ReadResult readBack() { return StateFile::read(*file_, path_); }
    // The assertion sits in a helper, so a failed write records the failure and leaves the helper,
    // while the calling test goes on.
    void write(const StateData& data) { ASSERT_TRUE(StateFile::write(*file_, path_, data, 9)); }

    // Members are built in the order they are declared, so the folder has to stand before the path
    // made from it.
    TempFolder folder_;
    std::string path_ = folder_.file("state.dat");
    mv::Ref<FileHelper> file_ = FileHelper::create(true, "5550001234");
};

TEST_F(StateBoundsTest, AgesTypesAndCountsTheGameNeverWritesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(StateData&)> change;
        bool refused;
    };
    // The limits are tested from both sides: the largest allowed value has to load and the next
    // one must not. Free play has a type of its own but is not a lesson to keep in a file; 34 and
    // 19 are forced into the enum by a cast, as a damaged file could do.
    const Case cases[] = {
        {"age 0", [](StateData& d) { d.treeAge = 0; }, false},
        {"the oldest reachable age", [](StateData& d) { d.treeAge = StateFile::kMaxTreeAge; }, false},
        {"one unit older", [](StateData& d) { d.treeAge = StateFile::kMaxTreeAge + 1; }, true},
        {"a flipped high bit", [](StateData& d) { d.treeAge = 1375169024; }, true},
        {"age -1", [](StateData& d) { d.treeAge = -1; }, true},
        {"the most negative age", [](StateData& d) { d.treeAge = INT_MIN; }, true},
        {"free play on file", [](StateData& d) { d.levels[1][2].type = LevelType::FreePlay; }, true},
        {"type 34", [](StateData& d) { d.levels[2][0].type = static_cast<LevelType>(34); }, true},
        {"type 19", [](StateData& d) { d.levels[0][1].type = static_cast<LevelType>(19); }, true},
        {"the most levels", [](StateData& d) { d = stateOf(3, StateFile::kMaxLevels); }, false},
        {"one level too many", [](StateData& d) { d = stateOf(3, StateFile::kMaxLevels + 1); }, true},
        {"the most blocks", [](StateData& d) { d = stateOf(StateFile::kMaxBlocks, 2); }, false},
        {"one block too many", [](StateData& d) { d = stateOf(StateFile::kMaxBlocks + 1, 2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a new valid state of three blocks with four levels, so the changes
        // do not add up and the indices they use exist.
        StateData data = stateOf(3, 4);
        c.change(data);
        EXPECT_EQ(StateFile::invariantProblem(data).empty(), !c.refused) << StateFile::invariantProblem(data);
        // Writing succeeds even for states that must be refused. The writer does not check the
        // invariants, so the reading side has to.
        write(data);
        StateFile::ReadResult result = readBack();
        // A refusal may come at either stage: `read` can reject the file, or it can load it and
        // the invariant check then names a problem. The game has to pass both.
        bool loaded =
            result.status == StateFile::Status::Loaded && StateFile::invariantProblem(result.data).empty();
        EXPECT_EQ(loaded, !c.refused) << result.problem;
    }
}

TEST_F(StateBoundsTest, TheLargestWritableFileLoadsAndALargerOneIsNotRead) {
    // Ties the caps together: if blocks and levels at their maximum made a file above the size
    // limit, a valid state could be saved but not loaded again.
    write(stateOf(StateFile::kMaxBlocks, StateFile::kMaxLevels));
    EXPECT_LE(static_cast<std::int64_t>(fs::file_size(path_)), StateFile::kLargestFile);
    EXPECT_EQ(readBack().status, StateFile::Status::Loaded);

    // Sparse: two gigabytes that take no room and would take minutes to read.
    fs::resize_file(path_, std::uintmax_t{2} << 30);
    StateFile::ReadResult result = readBack();
    EXPECT_EQ(result.status, StateFile::Status::Damaged);
    EXPECT_NE(result.problem.find("2147483648 bytes"), std::string::npos) << result.problem;
}

TEST_F(StateBoundsTest, AnotherVersionIsShownShortAndEscaped) {
    // Without encryption the bytes can be written field by field, and `read` has to get the same
    // kind of helper to make sense of them.
    mv::Ref<FileHelper> plain = FileHelper::create(false, "");
    ASSERT_TRUE(plain->startWrite(path_));
    // The leading word comes before the version in the stream. Nothing is needed after the
    // version, because reading ends at a wrong one.
    plain->writeInt(0);
    plain->writeString("\x1b[2J\x07" + std::string(10000, 'A'));
    ASSERT_TRUE(plain->close());
    StateFile::ReadResult result = StateFile::read(*plain, path_);
    EXPECT_EQ(result.status, StateFile::Status::WrongVersion);
    // The escape and bell bytes come out as readable text, so the message cannot steer a terminal,
    // and the ten thousand letters are cut to a short run with dots.
    EXPECT_EQ(result.problem,
              "has version \"\\x1b[2J\\x07AAAAAAAAAAAAAAAAAAAAAAAAAAA...\" instead of \"1.1\"");
}

TEST(EscapedPrefix, KeepsPrintableBytesAndEscapesTheRest) {
    EXPECT_EQ(mv::escapedPrefix("1.1"), "1.1");
    // The explicit length 6 keeps the zero byte, where a plain literal would end after the "a".
    // Quote and backslash get a backslash in front; the other unprintable bytes become \x and two
    // hex digits.
    EXPECT_EQ(mv::escapedPrefix(std::string("a\0\"\\\n\xff", 6)), "a\\x00\\\"\\\\\\x0a\\xff");
    EXPECT_EQ(mv::escapedPrefix("abcdef", 3), "abc...");
    // Dots mark text that was cut off, so an empty string stays empty.
    EXPECT_EQ(mv::escapedPrefix("", 3), "");
}

TEST_F(StateBoundsTest, StringsStopAtTheirCap) {
    ASSERT_TRUE(file_->startWrite(path_));
    // The string is five bytes longer than the cap. The first read stops at the cap, the second
    // takes three more, and the third takes the last two and the end mark. The number after it
    // then reads as 77, which shows that a capped read drops no bytes.
    file_->writeString(std::string(FileHelper::kMaxStringLength + 5, 'x'));
    file_->writeInt(77);
    ASSERT_TRUE(file_->close());
    ASSERT_TRUE(file_->startRead(path_));
    EXPECT_EQ(file_->readString().size(), FileHelper::kMaxStringLength);
    EXPECT_EQ(file_->readString(3), "xxx");
    EXPECT_EQ(file_->readString(), "xx");
    EXPECT_EQ(file_->readInt(), 77);
    EXPECT_TRUE(file_->close());
}

// None of these may be opened: a FIFO waits for a writer, a device never ends.
TEST_F(StateBoundsTest, EntriesThatAreNotFilesAreNamedWithoutOpeningThem) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // The link to nothing is reported as not regular and not as missing, because the entry itself
    // exists. The link to itself can never be resolved and must end in the same answer.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(path_); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path_); }},
        {"a link to nothing", [&] { fs::create_symlink(folder_.file("nowhere"), path_); }},
        {"a link to itself", [&] { fs::create_symlink(path_, path_); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        StateFile::ReadResult result = readBack();
        EXPECT_EQ(result.status, StateFile::Status::NotRegular) << result.problem;
        // Clears the path for the next case, since creating a FIFO, or a link, fails when the name
        // is taken. Removing a link leaves its target alone.
        fs::remove(path_);
    }
}

}  // namespace
