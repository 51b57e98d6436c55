// The main menu's column metrics, and the room a word has beside its picture.
#include "app/MenuLayout.h"

#include <algorithm>

namespace {

// A cloud is 100 high. Where there is room (every phone held upright) the rows keep 12 units of sky
// between clouds (9 CSS px on a phone 360 CSS px across), so that a touch between two of them takes
// neither; on a shorter screen that gap closes first, then the column shrinks, so that the clouds'
// pictures stay large.
constexpr float kCloudHeight = 100.0f;
constexpr float kRowGap = 12.0f;
constexpr float kGaps = MenuLayout::kRows - 1;
constexpr float kColumnHeight = MenuLayout::kRows * kCloudHeight + kGaps * kRowGap;
constexpr float kTightColumnHeight = MenuLayout::kRows * kCloudHeight;
constexpr float kShortTop = 200.0f;
// Left and right of the centre, row by row, so the clouds zigzag.
constexpr std::array<float, MenuLayout::kRows> kRowOffsets{-30.0f, 50.0f, -60.0f, 50.0f, -30.0f};

// The word's room on its cloud: from a little right of the picture (50 across) to where the cloud's
// right end curves away at the height of capitals.
constexpr float kCloudMiddle = 120.0f;
constexpr float kRoomLeft = MenuLayout::kPicturePlace.x + 25.0f + 7.0f;
constexpr float kRoomRight = 230.0f;

}  // namespace

MenuLayout MenuLayout::forVisibleSize(float width, float height) {
    MenuLayout layout;
    float free = height - 200.0f;
    float step = kCloudHeight + kRowGap;
    float top = kShortTop;
    if (free < kTightColumnHeight) {
        layout.scale = free / kTightColumnHeight;
        step = kCloudHeight * layout.scale;
    } else if (free < kColumnHeight) {
        step = (free - kCloudHeight) / kGaps;
    } else {
        top = kShortTop + (free - kColumnHeight) / 2.0f;
    }
    for (int row = 0; row < kRows; ++row) {
        layout.positions[row] = {width / 2.0f + kRowOffsets[row],
                                 height - top - step * static_cast<float>(row)};
    }
    return layout;
}

MenuLayout::WordPlace MenuLayout::wordBesidePicture(float width) {
    constexpr float room = kRoomRight - kRoomLeft;
    if (width > room) {
        return {(kRoomLeft + kRoomRight) / 2.0f, room / width};
    }
    return {std::max(kCloudMiddle, kRoomLeft + width / 2.0f), 1.0f};
}
