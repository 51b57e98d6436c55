// The pictures that tell the menus' choices apart for a child who cannot read yet: one for each row of
// the main menu, shown on its cloud, and a block's again at the top of the block's level menu.
#pragma once

#include <array>

#include "app/MenuLayout.h"

struct MenuPictures {
    // Top to bottom: free play, the blocks of the hours, the minutes and the whole time, the journal.
    static constexpr std::array<const char*, MenuLayout::kRows> kRows{
        "img/menu_play.png", "img/menu_hour.png", "img/menu_minute.png", "img/menu_time.png",
        "img/menu_journal.png"};
    // Null for a block the main menu does not offer.
    static const char* ofBlock(int block) {
        if (block < 0 || block >= kBlockCount) {
            return nullptr;
        }
        return kRows[static_cast<std::size_t>(block + MenuLayout::kFirstBlockRow)];
    }
};
