// The lesson blocks the menus offer and the journal counts: the hours, the minutes and the whole time,
// one after another; the levels file holds their levels.
#pragma once

#include <array>

// The keys of the blocks' names, block by block, as the menus write and the voice says them.
inline constexpr std::array<const char*, 3> kBlockNameKeys = {"Hour", "Minute", "Time"};
inline constexpr int kBlockCount = static_cast<int>(kBlockNameKeys.size());
