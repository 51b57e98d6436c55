// The state file's value stream: random word, version, block count and flags, block entries, tree age.
#include "state/StateFile.h"

#include "state/FileHelper.h"

namespace {

constexpr int kIntSize = 4;
// The smallest block on file: its lock flag, its index and its level count.
constexpr int kSmallestBlockSize = 1 + 2 * kIntSize;
// The menus show blocks 0, 1 and 2.
constexpr int kMinimumBlockCount = 3;

// The values a lesson can show: a record beyond them would draw times off the clock face.
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kLastView = 7;
constexpr int kMaxStars = 3;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

bool recordInRange(const LevelDescription& record) {
    return inRange(record.hourFrom, 0, kHoursPerDay - 1) && inRange(record.hourTo, 0, kHoursPerDay - 1) &&
           inRange(record.minuteFrom, 0, kMinutesPerHour - 1) &&
           inRange(record.minuteTo, 0, kMinutesPerHour - 1) &&
           inRange(record.minuteStep, 0, kMinutesPerHour - 1) &&
           inRange(static_cast<int>(record.view), 0, kLastView) && inRange(record.stars, 0, kMaxStars);
}

std::string describe(const char* what, long long claimed, long long left) {
    return std::string(what) + " claims " + std::to_string(claimed) + " but only " + std::to_string(left) +
           " bytes are left";
}

}  // namespace

StateFile::ReadResult StateFile::read(FileHelper& file, const std::string& path) {
    ReadResult result;
    if (!file.startRead(path)) {
        result.problem = "cannot be opened";
        return result;
    }
    file.readInt();  // the random word only varies the cipher text
    std::string version = file.readString();
    if (version != kVersion) {
        result.status = Status::WrongVersion;
        result.problem = "has version \"" + version + "\" instead of \"" + kVersion + "\"";
    } else if (readBlocks(file, result)) {
        result.data.treeAge = file.readInt();
        result.status = Status::Loaded;
    } else {
        result.status = Status::Damaged;
    }
    file.close();
    return result;
}

bool StateFile::readBlocks(FileHelper& file, ReadResult& result) {
    int blockCount = file.readInt();
    if (blockCount < 0 || blockCount > file.bytesLeft() / kSmallestBlockSize) {
        result.problem = describe("the block count", blockCount, file.bytesLeft());
        return false;
    }
    for (int i = 0; i < blockCount; ++i) {
        result.data.blockLocks.push_back(file.readBool());
    }
    for (int i = 0; i < blockCount; ++i) {
        int blockIndex = file.readInt();
        int levelCount = file.readInt();
        if (levelCount < 0 || levelCount > file.bytesLeft() / LevelDescription::kFileSize) {
            result.problem = describe(("block " + std::to_string(blockIndex) + "'s level count").c_str(),
                                      levelCount, file.bytesLeft());
            return false;
        }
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
    return file.close();
}

std::string StateFile::invariantProblem(const StateData& data) {
    if (data.blockCount() < kMinimumBlockCount) {
        return "has " + std::to_string(data.blockCount()) + " blocks, fewer than " +
               std::to_string(kMinimumBlockCount);
    }
    for (int block = 0; block < data.blockCount(); ++block) {
        auto entry = data.levels.find(block);
        if (entry == data.levels.end()) {
            return "lacks block " + std::to_string(block);
        }
        for (std::size_t level = 0; level < entry->second.size(); ++level) {
            const LevelDescription& record = entry->second[level];
            if (record.block != block || record.level != static_cast<int>(level)) {
                return "holds level " + std::to_string(record.block) + "." + std::to_string(record.level) +
                       " in the place of level " + std::to_string(block) + "." + std::to_string(level);
            }
            if (!recordInRange(record)) {
                return "holds level " + std::to_string(block) + "." + std::to_string(level) +
                       " with a time range, step, face or stars out of bounds";
            }
        }
    }
    if (data.levels.size() != data.blockLocks.size()) {
        return "has blocks beyond its block count " + std::to_string(data.blockCount());
    }
    return "";
}
