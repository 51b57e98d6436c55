// The fixed-width view, its portrait play area, and a scene's view fitted into a resized drawable.
#include "engine/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace mv {

// Maps between a drawable in pixels and a scene in design units. The constructor and fitting()
// settle the visible design size and the pixel rectangle that shows it; placeArea() centres that
// rectangle and stores it as fractions of the drawable. The conversions and the hit test work from
// those fractions, with y running down in normalised points and up in design ones.
ViewLayout::ViewLayout(Size drawablePixels, float designWidth, float minVisibleHeight)
    : drawable_(drawablePixels) {
    const float wide = drawablePixels.width;
    const float high = drawablePixels.height;
    if (wide <= 0.0f || high <= 0.0f) {
        visible_ = {designWidth, designWidth};
        return;
    }
    visible_ = {designWidth, designWidth * (high / wide)};
    playArea_ = {0, 0, static_cast<int>(wide), static_cast<int>(high)};
    if (minVisibleHeight <= 0.0f || visible_.height >= minVisibleHeight) {
        return;
    }
    // With 1600x1200 pixels, designWidth 750 and a minimum of 1000, the height would be 562.5; it
    // becomes 1000 and the area 1200 * 750 / 1000 = 900 pixels wide.
    visible_.height = minVisibleHeight;
    placeArea(static_cast<int>(std::lround(high * designWidth / minVisibleHeight)), playArea_.height);
}

ViewLayout ViewLayout::fitting(Size drawablePixels, Size visible) {
    ViewLayout view;
    view.drawable_ = drawablePixels;
    view.visible_ = visible;
    if (drawablePixels.width <= 0.0f || drawablePixels.height <= 0.0f || visible.width <= 0.0f ||
        visible.height <= 0.0f) {
        return view;
    }
    // The smaller ratio fits the whole view: 500x200 units in 1000x800 pixels give min(2, 4) = 2,
    // an area of 1000x400.
    const float scale =
        std::min(drawablePixels.width / visible.width, drawablePixels.height / visible.height);
    view.playArea_ = {0, 0, static_cast<int>(drawablePixels.width), static_cast<int>(drawablePixels.height)};
    view.placeArea(static_cast<int>(std::lround(visible.width * scale)),
                   static_cast<int>(std::lround(visible.height * scale)));
    return view;
}

// On entry playArea_ must hold the full drawable, since centring reads its old size; an odd spare
// pixel goes to the right or top.
void ViewLayout::placeArea(int width, int height) {
    playArea_ = {(playArea_.width - width) / 2, (playArea_.height - height) / 2, width, height};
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
