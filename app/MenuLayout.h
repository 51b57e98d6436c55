// The main menu's column of five buttons, worked out from the visible height alone so that short
// screens shrink it to fit between the title and the bottom edge; and, on each cloud, the places of its
// picture and its word.
#pragma once

#include <array>

#include "engine/Math.h"
#include "state/LessonBlocks.h"

struct MenuLayout {
    static constexpr int kRows = 5;
    // Free play comes first; the three blocks follow, then the journal.
    static constexpr int kFirstBlockRow = 1;
    static_assert(kFirstBlockRow + kBlockCount + 1 == kRows,
                  "a row for free play, each block and the journal");
    // The pictures stand at the left end of their clouds, on the word's middle line and clear of the
    // lock in the middle (in the units of the cloud, 240 x 100 with the word's middle line at 50).
    static constexpr mv::Point kPicturePlace{25.0f, 50.0f};

    float scale = 1.0f;
    std::array<mv::Point, kRows> positions{};

    static MenuLayout forVisibleSize(float width, float height);

    // Where a word `width` units wide goes on its cloud: where the cloud centres it when that leaves
    // the picture clear, else just far enough right to clear it; a word wider than the room beside the
    // picture is drawn smaller, to fit it.
    struct WordPlace {
        float x = 0.0f;
        float scale = 1.0f;
    };
    static WordPlace wordBesidePicture(float width);
};
