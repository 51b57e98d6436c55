// The progression rule of "next".
#include "lesson/LessonProgression.h"

#include <algorithm>

#include "state/DataHolder.h"
#include "state/StateFile.h"

// Every age this rule can grow a tree to must load again.
static_assert(LessonProgression::kFullAge <= StateFile::kMaxTreeAge &&
              LessonProgression::kAgePerBlock * (StateFile::kMaxBlocks - 1) +
                      LessonProgression::kAgePerLevel * (StateFile::kMaxLevels - 1) <=
                  StateFile::kMaxTreeAge);

LessonProgression::Stop LessonProgression::next(DataHolder& store, int block, int level) {
    bool lastOfBlock = level + 1 == store.getLevelCount(block);
    int nextBlock = lastOfBlock ? block + 1 : block;
    if (nextBlock >= store.getBlockCount()) {
        // The closing garden always shows the last step growing, unless the tree is already full.
        if (store.getTreeAge() < kFullAge) {
            store.setTreeAge(kFullAge - kStep);
            store.growTree(kStep);
        }
        return {true, true, 0, 0};
    }
    int nextLevel = lastOfBlock ? 0 : level + 1;
    if (nextLevel % kLevelsPerStep == 0) {
        int due = kAgePerBlock * nextBlock + kAgePerLevel * nextLevel;
        // The store refuses negative ages on load; counting growth from 0 keeps due − age from
        // overflowing should one ever get in.
        int age = std::max(store.getTreeAge(), 0);
        if (age < due) {
            store.setTreeAge(age);
            store.growTree(due - age);
            return {true, false, nextBlock, nextLevel};
        }
    }
    return {false, false, nextBlock, nextLevel};
}
