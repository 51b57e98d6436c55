// The fixed-width view, its portrait play area, and a scene's view fitted into a resized drawable.
#include "engine/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace mv {

// Works out which part of the drawable shows the design and maps points between the two. The
// constructor fixes the design width and derives the visible height, while fitting keeps a given
// visible size and scales it to fit. Both take the room left by safeArea and hand a pixel size to
// placeArea, which stores the play area in pixels and as fractions of the drawable. The point
// conversions and inPlayArea work from those fractions. With no safe room, placeArea is not
// called.
ViewLayout::ViewLayout(Size drawablePixels, float designWidth, float minVisibleHeight, SafeInsets insets)
    : drawable_(drawablePixels), insets_(insets) {
    const PixelRect safe = safeArea();
    if (safe.width <= 0 || safe.height <= 0) {
        visible_ = {designWidth, designWidth};
        return;
    }
    const float wide = static_cast<float>(safe.width);
    const float high = static_cast<float>(safe.height);
    visible_ = {designWidth, designWidth * (high / wide)};
    // Too wide a screen: the height is raised to the minimum and the area narrowed to keep the
    // scale even. With 1200 pixels of height, a design width of 720 and a minimum of 1280, the
    // area is 1200 * 720 / 1280 = 675 pixels wide.
    if (minVisibleHeight > 0.0f && visible_.height < minVisibleHeight) {
        visible_.height = minVisibleHeight;
        placeArea(static_cast<int>(std::lround(high * designWidth / minVisibleHeight)), safe.height);
        return;
    }
    placeArea(safe.width, safe.height);
}

ViewLayout ViewLayout::fitting(Size drawablePixels, Size visible, SafeInsets insets) {
    ViewLayout view;
    view.drawable_ = drawablePixels;
    view.insets_ = insets;
    view.visible_ = visible;
    const PixelRect safe = view.safeArea();
    if (safe.width <= 0 || safe.height <= 0 || visible.width <= 0.0f || visible.height <= 0.0f) {
        return view;
    }
    // The smaller ratio lets both sides fit: 720 x 1280 in 1600 x 1200 gives min(2.22, 0.9375), so
    // 675 x 1200 pixels.
    const float scale = std::min(static_cast<float>(safe.width) / visible.width,
                                 static_cast<float>(safe.height) / visible.height);
    view.placeArea(static_cast<int>(std::lround(visible.width * scale)),
                   static_cast<int>(std::lround(visible.height * scale)));
    return view;
}

// Negative insets count as zero. Insets larger than the drawable give a width or height of zero or
// less, which callers test before placing anything.
PixelRect ViewLayout::safeArea() const {
    // Whole pixels, rounded towards the middle: nothing of the play area under a notch.
    const int left = static_cast<int>(std::ceil(std::max(insets_.left, 0.0f)));
    const int bottom = static_cast<int>(std::ceil(std::max(insets_.bottom, 0.0f)));
    const int right = static_cast<int>(std::floor(drawable_.width - std::max(insets_.right, 0.0f)));
    const int top = static_cast<int>(std::floor(drawable_.height - std::max(insets_.top, 0.0f)));
    return {left, bottom, right - left, top - bottom};
}

void ViewLayout::placeArea(int width, int height) {
    const PixelRect safe = safeArea();
    const int wide = static_cast<int>(drawable_.width);
    const int high = static_cast<int>(drawable_.height);
    // Centred in the whole drawable, then moved only as far as the safe area demands: 850 wide in
    // 1000 with a left inset of 100 would start at 75 and is moved to 100. The max keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow.
    const int x = std::clamp((wide - width) / 2, safe.x, std::max(safe.x, safe.x + safe.width - width));
    const int y = std::clamp((high - height) / 2, safe.y, std::max(safe.y, safe.y + safe.height - height));
    playArea_ = {x, y, width, height};
    areaLeft_ = static_cast<float>(playArea_.x) / drawable_.width;
    areaBottom_ = static_cast<float>(playArea_.y) / drawable_.height;
    areaWidth_ = static_cast<float>(width) / drawable_.width;
    areaHeight_ = static_cast<float>(height) / drawable_.height;
}

bool ViewLayout::isLetterboxed() const {
    return playArea_.width < static_cast<int>(drawable_.width) ||
           playArea_.height < static_cast<int>(drawable_.height);
}

float ViewLayout::pixelsPerUnit() const {
    return playArea_.width > 0 ? static_cast<float>(playArea_.width) / visible_.width : 1.0f;
}

// Normalised y runs down from the top and design y up from the bottom, hence the flip. Points
// outside the play area give coordinates outside the visible size.
Point ViewLayout::toDesign(Point normalised) const {
    return {(normalised.x - areaLeft_) * visible_.width / areaWidth_,
            ((1.0f - normalised.y) - areaBottom_) * visible_.height / areaHeight_};
}

Point ViewLayout::toNormalised(Point design) const {
    return {areaLeft_ + design.x * areaWidth_ / visible_.width,
            1.0f - (areaBottom_ + design.y * areaHeight_ / visible_.height)};
}

bool ViewLayout::inPlayArea(Point normalised) const {
    const float up = 1.0f - normalised.y;
    return normalised.x >= areaLeft_ && normalised.x <= areaLeft_ + areaWidth_ && up >= areaBottom_ &&
           up <= areaBottom_ + areaHeight_;
}

}  // namespace mv
