// The state file's layout, byte for byte before enciphering, and how loading treats files that lie.
#include <gtest/gtest.h>

#include <cstring>

#include "ByteFiles.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/StateFile.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kKey = "5550001234";

// Every value is within its bounds, so a state built from these records is valid until a test
// damages it. The hours 20..4 wrap past midnight, which must be accepted too.
LevelDescription record(int block, int level) {
    LevelDescription description;
    description.block = block;
    description.level = level;
    description.type = LevelType::TimeSetAnalog;
    description.locked = true;
    description.minuteStep = 5;
    description.hourFrom = 20;
    description.hourTo = 4;
    description.minuteTo = 59;
    description.view = ClockBodyView::NoHoursSpots;
    return description;
}

// Blocks 0..blockCount-1 with `levelsPerBlock` records each; only block 0 and its level 0 open.
StateData sampleState(int blockCount, int levelsPerBlock) {
    // The locks and the level lists grow together, because the state's invariants compare the
    // number of locks with the blocks present.
    StateData data;
    for (int block = 0; block < blockCount; ++block) {
        data.blockLocks.push_back(block != 0);
        for (int level = 0; level < levelsPerBlock; ++level) {
            data.levels[block].push_back(record(block, level));
        }
    }
    // Needs at least one block with at least one level, otherwise there is no record here to open.
    data.levels[0][0].locked = false;
    data.treeAge = 345;
    return data;
}

// Copies the bytes because most offsets in the stream, such as 15, are not multiples of four. The
// caller must leave four bytes after the offset.
std::int32_t intAt(const std::string& bytes, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);  // little-endian host, as the file
    return value;
}

class StateFileTest : public ::testing::Test {
protected:
    // The plain value stream as written by an unencrypted record file.
    std::string plainStream(const StateData& data, std::int32_t randomWord = 0x11223344) {
        mv::Ref<FileHelper> plain = FileHelper::create(false, "");
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The file
        // stays at path_, where tests damage it and read it again.
        EXPECT_TRUE(StateFile::write(*plain, path_, data, randomWord));
        return readBytes(path_);
    }

    // Reads with a new helper, so nothing is carried over from the one that wrote. The argument
    // must match how the file was written, and the default fits plainStream.
    StateFile::ReadResult readBack(bool encrypted = false) {
        mv::Ref<FileHelper> file = FileHelper::create(encrypted, kKey);
        return StateFile::read(*file, path_);
    }

    // Must be declared before path_, which is built from it; members are initialised in the order
    // of declaration.
    TempFolder folder_;
    std::string path_ = folder_.file("mirvaldex.dat");
};

}  // namespace

TEST_F(StateFileTest, StreamBeginsWithWordVersionCountFlagsAndTheFirstBlock) {
    std::string stream = plainStream(sampleState(3, 2));
    EXPECT_EQ(intAt(stream, 0), 0x11223344);
    // The version takes four bytes with its closing zero. The length is given because a plain
    // literal would end at that zero.
    EXPECT_EQ(stream.substr(4, 4), std::string("1.1\0", 4));
    EXPECT_EQ(intAt(stream, 8), 3);
    // One byte for each block's lock. The header is thus 4 + 4 + 4 + 3 = 15 bytes, and the first
    // block's index follows at 15.
    EXPECT_EQ(stream.substr(12, 3), std::string("\0\1\1", 3));
    EXPECT_EQ(intAt(stream, 15), 0);
    EXPECT_EQ(intAt(stream, 19), 2);
    // Each block has an 8-byte head, its index and level count, then its records of 41 bytes; the
    // tree age ends the stream. That makes 15 + 3 x 90 + 4 = 289 bytes, which the file pads with
    // 15 zeros to 304, a multiple of 16.
    std::size_t streamSize = 15 + 3 * (8 + 2 * LevelDescription::kFileSize) + 4;
    EXPECT_EQ(intAt(stream, streamSize - 4), 345);
    EXPECT_EQ(stream.size(), (streamSize + 15) / 16 * 16);
    EXPECT_EQ(stream.substr(streamSize), std::string(stream.size() - streamSize, '\0'));
}

TEST_F(StateFileTest, LevelRecordIs41BytesInFileOrder) {
    StateData data = sampleState(3, 8);
    LevelDescription& level = data.levels[1][7];
    // The numbers all differ from each other, so two fields written in the wrong order would be
    // noticed.
    level = LevelDescription{.locked = true,
                             .stars = 2,
                             .block = 1,
                             .level = 7,
                             .type = LevelType::MinuteSetDigital,
                             .minuteStep = 15,
                             .hourFrom = 8,
                             .minuteFrom = 50,
                             .hourTo = 11,
                             .minuteTo = 10,
                             .view = ClockBodyView::TwelveSpots};
    std::string stream = plainStream(data);
    // Block 0 takes 8 + 8 x 41 = 336 bytes after the header, so block 1 starts at 351. Past its
    // head and seven records, the record under test starts at 646.
    std::size_t block1 = 15 + (8 + 8 * LevelDescription::kFileSize);
    std::size_t at = block1 + 8 + 7 * LevelDescription::kFileSize;
    EXPECT_EQ(stream.substr(at, 8), std::string("\1\0\0\0\7\0\0\0", 8));
    EXPECT_EQ(intAt(stream, at + 8), 23);
    // The lock is a single byte, which is why the offsets after it go on from 13 and not 16.
    EXPECT_EQ(stream[at + 12], 1);
    EXPECT_EQ(intAt(stream, at + 13), 2);
    EXPECT_EQ(intAt(stream, at + 17), 15);
    EXPECT_EQ(intAt(stream, at + 21), 8);
    EXPECT_EQ(intAt(stream, at + 25), 50);
    EXPECT_EQ(intAt(stream, at + 29), 11);
    EXPECT_EQ(intAt(stream, at + 33), 10);
    EXPECT_EQ(intAt(stream, at + 37), 4);
    EXPECT_EQ(intAt(stream, at + 41), 2) << "block 2's index follows the last record of block 1";
}

TEST_F(StateFileTest, NoBlocksIsOneBlockOfStream) {
    StateData empty;
    empty.treeAge = 7;
    // Word, version, block count and tree age fill exactly 16 bytes, so no padding is added.
    std::string stream = plainStream(empty, 1);
    ASSERT_EQ(stream.size(), 16u);
    EXPECT_EQ(intAt(stream, 8), 0);
    EXPECT_EQ(intAt(stream, 12), 7);
}

TEST_F(StateFileTest, EncipheredStateRoundTripsAndEachSaveLooksDifferent) {
    StateData data = sampleState(3, 24);
    data.levels[2][5].stars = 3;
    mv::Ref<FileHelper> file = FileHelper::create(true, kKey);
    // The two saves differ only in the random word, here 1 and then 2, so any difference between
    // the files comes from it.
    ASSERT_TRUE(StateFile::write(*file, path_, data, 1));
    std::string first = readBytes(path_);
    ASSERT_TRUE(StateFile::write(*file, path_, data, 2));
    std::string second = readBytes(path_);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first.substr(0, 16), second.substr(0, 16));
    EXPECT_NE(first.substr(first.size() - 16), second.substr(second.size() - 16))
        << "the chain carries it on";

    StateFile::ReadResult result = readBack(true);
    ASSERT_EQ(result.status, StateFile::Status::Loaded) << result.problem;
    EXPECT_EQ(result.data, data);
    EXPECT_EQ(StateFile::invariantProblem(result.data), "");
}

TEST_F(StateFileTest, EmptyBlocksAnyNonZeroLockByteAndRepeatedIndices) {
    StateData data = sampleState(3, 1);
    data.levels[1].clear();
    std::string stream = plainStream(data);
    // The locked byte of block 0's only record becomes 2.
    stream[15 + 8 + 12] = 2;
    // Block 2's entry claims index 0 again: the first list read for index 0 stays.
    std::size_t block2 = 15 + (8 + LevelDescription::kFileSize) + 8;
    // Block 2 starts at 15 + 49 + 8 = 72, as the empty block 1 takes only its head. Clearing the
    // lowest byte turns the index 2 into 0.
    stream[block2] = 0;
    writeBytes(path_, stream);

    StateFile::ReadResult result = readBack();
    ASSERT_EQ(result.status, StateFile::Status::Loaded) << result.problem;
    // This record was open when it was written; the byte 2 reads as locked.
    EXPECT_TRUE(result.data.levels.at(0).at(0).locked);
    EXPECT_TRUE(result.data.levels.at(1).empty());
    EXPECT_EQ(result.data.levels.size(), 2u);
    EXPECT_EQ(result.data.levels.at(0).size(), 1u);
    EXPECT_EQ(result.data.levels.at(0)[0].block, 0);
    // Reading accepts such a file as Loaded, and only the invariant check notices the gap. A
    // caller has to do both before relying on the state.
    EXPECT_EQ(StateFile::invariantProblem(result.data), "lacks block 2");
}

TEST_F(StateFileTest, CountsBeyondTheFileAreRefusedBeforeAnythingIsAllocated) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t count;
    };
    // The block count follows the 4-byte word and the 4-byte version. The first level count
    // follows the first block's index, which is at 15.
    const std::size_t blockCountAt = 8;
    const std::size_t firstLevelCountAt = 19;
    // The file has 3008 bytes. Each block needs at least a lock byte and an 8-byte head, so 400
    // blocks would take 3600 bytes and cannot be there.
    for (Case c :
         {Case{"2^31 - 1 blocks", blockCountAt, 2147483647}, Case{"just too many blocks", blockCountAt, 400},
          Case{"2^31 - 1 levels", firstLevelCountAt, 2147483647},
          Case{"a negative level count", firstLevelCountAt, -1}}) {
        SCOPED_TRACE(c.what);
        std::string stream = plainStream(sampleState(3, 24));
        std::memcpy(stream.data() + c.offset, &c.count, 4);
        writeBytes(path_, stream);
        StateFile::ReadResult result = readBack();
        EXPECT_EQ(result.status, StateFile::Status::Damaged);
        EXPECT_NE(result.problem.find("claims " + std::to_string(c.count)), std::string::npos)
            << result.problem;
    }
}

TEST_F(StateFileTest, AnotherVersionIsNotRead) {
    // The version must match as a whole: "1.10" and "1.1 " both begin with the right one and are
    // still refused.
    for (const char* version : {"1.2", "1.10", "", "1.1 "}) {
        SCOPED_TRACE(version);
        mv::Ref<FileHelper> plain = FileHelper::create(false, "");
        ASSERT_TRUE(plain->startWrite(path_));
        plain->writeInt(0);
        plain->writeString(version);
        // The header claims three blocks, yet nothing is written for them. The result must still
        // be WrongVersion, so the version is judged before the blocks are.
        plain->writeInt(3);
        ASSERT_TRUE(plain->close());
        StateFile::ReadResult result = readBack();
        EXPECT_EQ(result.status, StateFile::Status::WrongVersion);
        EXPECT_TRUE(result.data.levels.empty());
    }
    // A file without bytes has the same status as one of another version, and only the problem
    // text tells them apart. A file that does not exist has a status of its own.
    writeBytes(path_, "");
    StateFile::ReadResult empty = readBack();
    EXPECT_EQ(empty.status, StateFile::Status::WrongVersion) << "an empty file has no version";
    EXPECT_EQ(empty.problem, "is empty");
    EXPECT_EQ(StateFile::read(*FileHelper::create(false, ""), folder_.file("none")).status,
              StateFile::Status::Missing);
}

TEST_F(StateFileTest, InvariantsNameWhatIsWrong) {
    struct Case {
        const char* what;
        void (*damage)(StateData&);
        const char* problem;
    };
    // Each change breaks one rule, mostly by the first value outside it: hour 24, minute -1, step
    // 60, four stars, or the number just past the table of looks. For "two blocks" the lock and
    // the levels go together; erasing the levels alone would be reported as a missing block, as in
    // the next case.
    const Case cases[] = {
        {"intact", [](StateData&) {}, ""},
        {"two blocks",
         [](StateData& d) {
             d.blockLocks.pop_back();
             d.levels.erase(2);
         },
         "has 2 blocks, fewer than 3"},
        {"block 1 missing", [](StateData& d) { d.levels.erase(1); }, "lacks block 1"},
        {"level out of place", [](StateData& d) { d.levels[1][2].level = 3; },
         "holds level 1.3 in the place of level 1.2"},
        {"record of another block", [](StateData& d) { d.levels[2][0].block = 0; },
         "holds level 0.0 in the place of level 2.0"},
        {"block beyond the count", [](StateData& d) { d.levels[3] = {}; },
         "has blocks beyond its block count 3"},
        {"hour past the day", [](StateData& d) { d.levels[1][2].hourTo = 24; },
         "holds level 1.2 with a time range, step, face or stars out of bounds"},
        {"negative minute", [](StateData& d) { d.levels[0][1].minuteFrom = -1; },
         "holds level 0.1 with a time range, step, face or stars out of bounds"},
        {"step of a whole hour", [](StateData& d) { d.levels[2][3].minuteStep = 60; },
         "holds level 2.3 with a time range, step, face or stars out of bounds"},
        {"unknown face",
         [](StateData& d) { d.levels[0][0].view = static_cast<ClockBodyView>(faceLooks().size()); },
         "holds level 0.0 with a time range, step, face or stars out of bounds"},
        {"four stars", [](StateData& d) { d.levels[2][0].stars = 4; },
         "holds level 2.0 with a time range, step, face or stars out of bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each case, so one damage does not carry over into the next.
        StateData data = sampleState(3, 4);
        c.damage(data);
        EXPECT_EQ(StateFile::invariantProblem(data), c.problem);
    }
}
