// The state file's layout: reading and writing the value stream of a state file or of the initial data
// resource through a record file, and the invariants the game relies on.
#pragma once

#include <cstdint>
#include <string>

#include "state/StateData.h"

class FileHelper;

class StateFile {
public:
    static constexpr const char* kVersion = "1.1";

    // The game ships 3 blocks of 24 levels; these leave room for much longer level sets while keeping
    // the level menu and every load small.
    static constexpr int kMaxBlocks = 16;
    static constexpr int kMaxLevels = 120;
    // The lesson grows the tree by 360 units a block and 15 a level (and to 1080 after the last level),
    // so no tree of a level set within the caps above grows older than this; nor is an age ever negative.
    static constexpr int kMaxTreeAge = 360 * kMaxBlocks + 15 * kMaxLevels;
    // The largest file the game can write, every block at its cap: the random word, the version and
    // the block count; a lock flag, index and level count per block, and its records; the tree age and
    // the last block's padding. About 77 KB; four times that refuses, before reading a byte, a file
    // that no save made.
    static constexpr std::int64_t kLargestFile =
        12 + kMaxBlocks * (1 + 8 + kMaxLevels * LevelDescription::kFileSize) + 4 + 15;
    static constexpr std::int64_t kMaxFileSize = 4 * kLargestFile;

    enum class Status {
        Loaded,
        Missing,       // nothing at the path
        Unreadable,    // it exists but cannot be opened or read: not the file's fault
        NotRegular,    // a folder, FIFO, device or broken link instead of a file
        WrongVersion,  // another version string, or none at all
        Damaged,       // too large, or a count beyond the caps or beyond what the file holds
    };

    struct ReadResult {
        Status status = Status::Unreadable;
        StateData data;
        // What is wrong, for the log line; empty when loaded.
        std::string problem;
    };

    // Every count is bounded by the bytes left in the file before anything is allocated for it.
    [[nodiscard]] static ReadResult read(FileHelper& file, const std::string& path);
    // False when the file could not be opened or a block failed to reach it.
    [[nodiscard]] static bool write(FileHelper& file, const std::string& path, const StateData& data,
                                    std::int32_t randomWord);
    // What breaks the invariants that the menus and lessons rely on (blocks 0..N-1 with N from 3 to the
    // cap, at most the capped number of levels each, each record's block and level matching its place
    // and its type a lesson, the tree age within 0..kMaxTreeAge), or empty when the data keep them.
    [[nodiscard]] static std::string invariantProblem(const StateData& data);

private:
    static void readStream(FileHelper& file, std::int64_t size, ReadResult& result);
    static bool readBlocks(FileHelper& file, ReadResult& result);
};
