// Where "next" leads after a won level: the next level, or the garden first whenever the tree has a
// growth step due (every fourth level, and once more after the last level of the game).
#pragma once

class DataHolder;

class LessonProgression {
public:
    // The age at which the tree stops changing, and the growth of one step.
    static constexpr int kFullAge = 1080;
    static constexpr int kStep = 60;
    static constexpr int kAgePerBlock = 360;
    static constexpr int kAgePerLevel = 15;
    static constexpr int kLevelsPerStep = 4;

    struct Stop {
        bool garden = false;
        // The closing garden after the last level of the game; block and level are then 0.
        bool final = false;
        // The lesson to play, at once or after the garden.
        int block = 0;
        int level = 0;
    };

    // Applies the growth that is due to the store (which saves it) and says where to go.
    static Stop next(DataHolder& store, int block, int level);
};
