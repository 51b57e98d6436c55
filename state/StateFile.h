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

    enum class Status {
        Loaded,
        Unreadable,    // the file could not be opened
        WrongVersion,  // another version string, or none at all
        Damaged,       // a count that claims more than the file holds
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
    // What breaks the invariants that the menus and lessons rely on (blocks 0..N-1 with N at least 3,
    // each record's block and level matching its place), or empty when the data keep them.
    [[nodiscard]] static std::string invariantProblem(const StateData& data);

private:
    static bool readBlocks(FileHelper& file, ReadResult& result);
};
