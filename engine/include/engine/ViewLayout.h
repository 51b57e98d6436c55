// Where design units meet the drawable's pixels. The view is a fixed number of design units wide and
// as high as the drawable's aspect makes it; a drawable too wide for a lowest visible height shows a
// centred play area of exactly that height instead, scaled to the drawable's height, with bands beside
// it, so a landscape window never squashes a portrait game.
#pragma once

#include "engine/Math.h"

namespace mv {

// Pixels of the drawable, origin bottom-left as GL counts them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class ViewLayout {
public:
    ViewLayout() = default;
    // `minVisibleHeight` 0 keeps the view's height following the drawable's aspect at any width.
    ViewLayout(Size drawablePixels, float designWidth, float minVisibleHeight);
    // A visible size laid out earlier, scaled whole into the drawable and centred, with bands beside
    // it or above and below: what a drawable resized under a running scene shows of it.
    [[nodiscard]] static ViewLayout fitting(Size drawablePixels, Size visible);

    [[nodiscard]] const Size& drawablePixels() const { return drawable_; }
    // In design units; what scenes lay themselves out against.
    [[nodiscard]] const Size& visibleSize() const { return visible_; }
    // The scene's viewport: the whole drawable unless bands flank it.
    [[nodiscard]] const PixelRect& playArea() const { return playArea_; }
    [[nodiscard]] bool isLetterboxed() const;
    // Drawable pixels per design unit; 1 before there is a drawable.
    [[nodiscard]] float pixelsPerUnit() const;

    // A point normalised to the drawable (0..1 from the top-left corner), as platforms report touches,
    // in design units; points in the bands map beyond the visible size.
    [[nodiscard]] Point toDesign(Point normalised) const;
    // The inverse: a point in design units as a fraction of the drawable, from its top-left corner.
    [[nodiscard]] Point toNormalised(Point design) const;
    [[nodiscard]] bool inPlayArea(Point normalised) const;

private:
    void placeArea(int width, int height);

    Size drawable_;
    Size visible_;
    PixelRect playArea_;
    // The play area as fractions of the drawable from its bottom-left corner, so a full area maps
    // touches exactly as the plain fixed-width view did.
    float areaLeft_ = 0.0f;
    float areaBottom_ = 0.0f;
    float areaWidth_ = 1.0f;
    float areaHeight_ = 1.0f;
};

}  // namespace mv
