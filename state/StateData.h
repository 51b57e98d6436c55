// Everything the state file holds: block lock flags, the level records of every block and the tree age.
#pragma once

#include <map>
#include <vector>

#include "state/LevelDescription.h"

struct StateData {
    // One flag per block, block 0 first; true when the block is locked. Its size is the block count.
    std::vector<bool> blockLocks;
    // Block index to its level records, in level order.
    std::map<int, std::vector<LevelDescription>> levels;
    int treeAge = 0;

    [[nodiscard]] int blockCount() const { return static_cast<int>(blockLocks.size()); }
    bool operator==(const StateData&) const = default;
};
