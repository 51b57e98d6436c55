// The progression rule of "next".
#include "lesson/LessonProgression.h"

#include "state/DataHolder.h"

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
        if (store.getTreeAge() < due) {
            store.growTree(due - store.getTreeAge());
            return {true, false, nextBlock, nextLevel};
        }
    }
    return {false, false, nextBlock, nextLevel};
}
