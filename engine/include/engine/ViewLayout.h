// Where design units meet the drawable's pixels. The view is a fixed number of design units wide and
// as high as the drawable's aspect makes it; a drawable too wide for a lowest visible height shows a
// centred play area of exactly that height instead, scaled to the drawable's height, with bands beside
// it, so a landscape window never squashes a portrait game. Edges that the screen's shape hides (a
// notch, rounded corners, a phone's home bar) are left to the bands: the play area keeps inside the
// rest, centred where it fits.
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

// The drawable's pixels along each edge that the screen's shape hides or makes hard to reach.
struct SafeInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

class ViewLayout {
public:
    ViewLayout() = default;
    // `minVisibleHeight` 0 keeps the view's height following the drawable's aspect at any width.
    ViewLayout(Size drawablePixels, float designWidth, float minVisibleHeight, SafeInsets insets = {});
    // A visible size laid out earlier, scaled whole into the drawable's safe part and centred, with
    // bands beside it or above and below: what a drawable resized under a running scene shows of it.
    [[nodiscard]] static ViewLayout fitting(Size drawablePixels, Size visible, SafeInsets insets = {});

    [[nodiscard]] const Size& drawablePixels() const { return drawable_; }
    [[nodiscard]] const SafeInsets& safeInsets() const { return insets_; }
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
    // The drawable less its insets, in whole pixels.
    [[nodiscard]] PixelRect safeArea() const;
    // An area of that size, centred on the drawable and moved as little as keeps it in the safe area.
    void placeArea(int width, int height);

    Size drawable_;
    SafeInsets insets_;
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
