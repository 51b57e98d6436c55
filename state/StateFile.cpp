// The state file's value stream: random word, version, block count and flags, block entries, tree age.
#include "state/StateFile.h"

#include <cerrno>
#include <cstring>

#include "engine/FileEntry.h"
#include "engine/Log.h"
#include "state/FileHelper.h"

namespace {

// Reads, writes and checks the stream that holds the game's progress, with FileHelper turning
// bytes into values. read looks at the path first, opens only a regular file within the size
// limit, then lets readStream check the version and readBlocks load the counted lists. write puts
// out the same fields in the same order, so a change to one side needs the same change to the
// other. Reading checks the structure only; invariantProblem is a separate step for the values, so
// data that loaded can still break the game's rules.
constexpr int kIntSize = 4;
// The smallest block on file: its lock flag, its index and its level count.
constexpr int kSmallestBlockSize = 1 + 2 * kIntSize;
// The menus show blocks 0, 1 and 2.
constexpr int kMinimumBlockCount = 3;

// The values a lesson can show: a record beyond them would draw times off the clock face.
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kMaxStars = 3;
// More than a log line shows of another version string (the real one is three bytes), so a cut shows.
constexpr std::size_t kVersionReadLimit = 64;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Each field is tested on its own against inclusive bounds, and a minute step of 0 passes. The
// type is not tested here, because invariantProblem reports it with a message of its own.
bool recordInRange(const LevelDescription& record) {
    return inRange(record.hourFrom, 0, kHoursPerDay - 1) && inRange(record.hourTo, 0, kHoursPerDay - 1) &&
           inRange(record.minuteFrom, 0, kMinutesPerHour - 1) &&
           inRange(record.minuteTo, 0, kMinutesPerHour - 1) &&
           inRange(record.minuteStep, 0, kMinutesPerHour - 1) && isFaceLook(static_cast<int>(record.view)) &&
           inRange(record.stars, 0, kMaxStars);
}

std::string describe(const char* what, long long claimed, long long left) {
    return std::string(what) + " claims " + std::to_string(claimed) + " but only " + std::to_string(left) +
           " bytes are left";
}

std::string beyondCap(const char* what, long long claimed, int cap) {
    return std::string(what) + " " + std::to_string(claimed) + " is beyond the " + std::to_string(cap) +
           " a state file may hold";
}

// Files under /proc claim a size of 0 and still hold bytes, so a file counts as empty only when
// nothing came of reading it either.
std::string versionProblem(const std::string& version, std::int64_t size) {
    if (size == 0 && version.empty()) {
        return "is empty";
    }
    // The file's bytes, so only a short, escaped piece of them reaches the log or a terminal.
    return "has version \"" + mv::escapedPrefix(version) + "\" instead of \"" + StateFile::kVersion + "\"";
}

}  // namespace

StateFile::ReadResult StateFile::read(FileHelper& file, const std::string& path) {
    ReadResult result;
    // Looked at before opening: opening a FIFO would wait for a writer, and a huge file would be read.
    mv::FileEntry entry = mv::FileEntry::inspect(path);
    switch (entry.kind) {
        case mv::FileEntry::Kind::Missing:
            result.status = Status::Missing;
            result.problem = "does not exist";
            return result;
        // The status is left alone here and when opening fails, because a new ReadResult already
        // starts as Unreadable.
        case mv::FileEntry::Kind::Unreachable:
            result.problem = "cannot be looked at: " + entry.error;
            return result;
        case mv::FileEntry::Kind::Other:
            result.status = Status::NotRegular;
            result.problem = "is not a regular file (a folder, FIFO, device or broken link)";
            return result;
        case mv::FileEntry::Kind::Regular:
            break;
    }
    if (entry.size > kMaxFileSize) {
        result.status = Status::Damaged;
        result.problem = "is " + std::to_string(entry.size) + " bytes, more than the " +
                         std::to_string(kMaxFileSize) + " a state file may have";
        return result;
    }
    if (!file.startRead(path)) {
        result.problem = std::string("cannot be opened: ") + std::strerror(errno);
        return result;
    }
    readStream(file, entry.size, result);
    // The result counts only once close succeeds. A read error could have passed for a wrong
    // version or a damaged count, so the whole result, data included, is replaced and the status
    // goes back to Unreadable.
    if (!file.close()) {
        result = ReadResult{};
        result.problem = "cannot be read: an I/O error";
    }
    return result;
}

void StateFile::readStream(FileHelper& file, std::int64_t size, ReadResult& result) {
    file.readInt();  // the random word only varies the cipher text
    std::string version = file.readString(kVersionReadLimit);
    // Nothing after the version is read unless it matches, since another version may lay out its
    // fields differently.
    if (version != kVersion) {
        result.status = Status::WrongVersion;
        result.problem = versionProblem(version, size);
    } else if (readBlocks(file, result)) {
        result.data.treeAge = file.readInt();
        result.status = Status::Loaded;
    } else {
        // The data may hold the flags and blocks read before the failure, so a caller has to look
        // at the status before using them.
        result.status = Status::Damaged;
    }
}

bool StateFile::readBlocks(FileHelper& file, ReadResult& result) {
    int blockCount = file.readInt();
    // Dividing the bytes left, rather than multiplying the count, cannot overflow on a huge
    // claimed count. With 100 bytes left and 9 as the smallest block, 11 blocks could fit and a
    // count of 12 is refused.
    if (blockCount < 0 || blockCount > file.bytesLeft() / kSmallestBlockSize) {
        result.problem = describe("the block count", blockCount, file.bytesLeft());
        return false;
    }
    if (blockCount > kMaxBlocks) {
        result.problem = beyondCap("the block count", blockCount, kMaxBlocks);
        return false;
    }
    // All the flags come before the first block entry, so the two loops cannot be merged.
    for (int i = 0; i < blockCount; ++i) {
        result.data.blockLocks.push_back(file.readBool());
    }
    for (int i = 0; i < blockCount; ++i) {
        // The index is taken as it stands. One out of range or repeated leaves some block from 0
        // to the count without an entry, which invariantProblem then reports.
        int blockIndex = file.readInt();
        int levelCount = file.readInt();
        std::string what = "block " + std::to_string(blockIndex) + "'s level count";
        // bytesLeft is asked again for each block, so a count is held against what the earlier
        // blocks left over.
        if (levelCount < 0 || levelCount > file.bytesLeft() / LevelDescription::kFileSize) {
            result.problem = describe(what.c_str(), levelCount, file.bytesLeft());
            return false;
        }
        if (levelCount > kMaxLevels) {
            result.problem = beyondCap(what.c_str(), levelCount, kMaxLevels);
            return false;
        }
        // The vector gets its full size at once, which is why both checks on the count must come
        // before it.
        std::vector<LevelDescription> levels(static_cast<std::size_t>(levelCount));
        for (LevelDescription& level : levels) {
            level.readFromFile(&file);
        }
        // A repeated index keeps the first list read for it.
        result.data.levels.try_emplace(blockIndex, std::move(levels));
    }
    return true;
}

bool StateFile::write(FileHelper& file, const std::string& path, const StateData& data,
                      std::int32_t randomWord) {
    if (!file.startWrite(path)) {
        return false;
    }
    file.writeInt(randomWord);
    file.writeString(kVersion);
    // The count comes from the lock flags, but the entries below come from the levels map. Both
    // must have the same size, or a later read would take the wrong number of entries;
    // invariantProblem checks this.
    file.writeInt(data.blockCount());
    for (bool locked : data.blockLocks) {
        file.writeBool(locked);
    }
    for (const auto& [blockIndex, levels] : data.levels) {
        file.writeInt(blockIndex);
        file.writeInt(static_cast<std::int32_t>(levels.size()));
        for (const LevelDescription& level : levels) {
            level.writeToFile(&file);
        }
    }
    file.writeInt(data.treeAge);
    // The values written above are not checked one by one, so the result of close has to be passed
    // on.
    return file.close();
}

// Returns the first problem found, so the order of the checks decides the message. The block count
// is settled before the loop that relies on it.
std::string StateFile::invariantProblem(const StateData& data) {
    if (data.blockCount() < kMinimumBlockCount) {
        return "has " + std::to_string(data.blockCount()) + " blocks, fewer than " +
               std::to_string(kMinimumBlockCount);
    }
    if (data.blockCount() > kMaxBlocks) {
        return "has " + std::to_string(data.blockCount()) + " blocks, more than " +
               std::to_string(kMaxBlocks);
    }
    // The upper limit is 360 * 16 + 15 * 120 = 7560. readStream stores the age unchecked, so this
    // is where a negative or too large one is caught.
    if (!inRange(data.treeAge, 0, kMaxTreeAge)) {
        return "has tree age " + std::to_string(data.treeAge) + ", outside the 0.." +
               std::to_string(kMaxTreeAge) + " the game can grow";
    }
    for (int block = 0; block < data.blockCount(); ++block) {
        auto entry = data.levels.find(block);
        if (entry == data.levels.end()) {
            return "lacks block " + std::to_string(block);
        }
        if (entry->second.size() > static_cast<std::size_t>(kMaxLevels)) {
            return "has " + std::to_string(entry->second.size()) + " levels in block " +
                   std::to_string(block) + ", more than " + std::to_string(kMaxLevels);
        }
        for (std::size_t level = 0; level < entry->second.size(); ++level) {
            const LevelDescription& record = entry->second[level];
            // A record carries its own block and level, which must equal its map key and its
            // position in the list. A record saying 1.4 at index 3 of block 1 is reported as level
            // 1.4 in the place of level 1.3.
            if (record.block != block || record.level != static_cast<int>(level)) {
                return "holds level " + std::to_string(record.block) + "." + std::to_string(record.level) +
                       " in the place of level " + std::to_string(block) + "." + std::to_string(level);
            }
            std::string place = "holds level " + std::to_string(block) + "." + std::to_string(level);
            if (!recordInRange(record)) {
                return place + " with a time range, step, face or stars out of bounds";
            }
            if (!isLessonType(record.type)) {
                return place + " of type " + std::to_string(static_cast<int>(record.type)) +
                       ", which no lesson knows";
            }
        }
    }
    // The loop has shown that each index from 0 up to the count is present, so a different size
    // can only mean extra keys. Three flags with entries 0, 1, 2 and 5 give 4 against 3.
    if (data.levels.size() != data.blockLocks.size()) {
        return "has blocks beyond its block count " + std::to_string(data.blockCount());
    }
    return "";
}
