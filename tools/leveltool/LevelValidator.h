// Refuses level data that the game could never play: fields out of range, or target ranges that give
// fewer distinct times than a lesson draws (its draws would retry for ever).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "state/StateData.h"

// The minutes a level's draws can give, after rounding to its minute step.
[[nodiscard]] std::set<int> reachableMinutes(const LevelDescription& level);
// The hours a level's draws can give, an hour and its twelve-hour twin counted once where the lesson
// compares analog faces.
[[nodiscard]] std::set<int> reachableHours(const LevelDescription& level);
// How many different times a lesson of this level can show.
[[nodiscard]] int distinctTimes(const LevelDescription& level);
// How many different times a lesson of this type draws: 4 to choose among, 2 to set.
[[nodiscard]] int timesDrawn(LevelType type);

// One message per fault, naming the block and level; empty when every level can be played.
[[nodiscard]] std::vector<std::string> validateLevels(const StateData& data);
