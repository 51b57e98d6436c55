// The fixed-width view and its portrait play area.
#include "engine/ViewLayout.h"

#include <cmath>

namespace mv {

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
    visible_.height = minVisibleHeight;
    const int areaWidth = static_cast<int>(std::lround(high * designWidth / minVisibleHeight));
    playArea_.x = (playArea_.width - areaWidth) / 2;
    playArea_.width = areaWidth;
    areaLeft_ = static_cast<float>(playArea_.x) / wide;
    areaWidth_ = static_cast<float>(areaWidth) / wide;
}

bool ViewLayout::isLetterboxed() const {
    return playArea_.width < static_cast<int>(drawable_.width);
}

Point ViewLayout::toDesign(Point normalised) const {
    return {(normalised.x - areaLeft_) * visible_.width / areaWidth_,
            (1.0f - normalised.y) * visible_.height};
}

bool ViewLayout::inPlayArea(Point normalised) const {
    return normalised.x >= areaLeft_ && normalised.x <= areaLeft_ + areaWidth_;
}

}  // namespace mv
