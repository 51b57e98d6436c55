// What a state file of the game's key holds when its block count, or block 0's level count, is a lie:
// a reader that trusted it would allocate or loop for minutes. For the store's recovery test and the
// state benchmark.
#pragma once

#include <cstdint>

#include "state/FileHelper.h"
#include "state/StateFile.h"

inline void writeLyingCounts(FileHelper& file, std::int32_t blocks, std::int32_t levels) {
    file.writeInt(5);
    file.writeString(StateFile::kVersion);
    file.writeInt(blocks);
    for (int block = 0; block < 3; ++block) {
        file.writeBool(block != 0);
    }
    file.writeInt(0);  // block 0's index and level count
    file.writeInt(levels);
    for (int i = 0; i < 40; ++i) {
        file.writeInt(0);  // what a trusting reader would take for the first records
    }
}
