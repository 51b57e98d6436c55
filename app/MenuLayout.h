// The main menu's column of five buttons, worked out from the visible height alone so that short
// screens shrink it to fit between the title and the bottom edge.
#pragma once

#include <array>

#include "engine/Math.h"

struct MenuLayout {
    static constexpr int kRows = 5;

    float scale = 1.0f;
    std::array<mv::Point, kRows> positions{};

    static MenuLayout forVisibleSize(float width, float height);
};
