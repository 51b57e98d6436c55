// How far a remade picture lies from the committed one: how many pixels moved further than a tolerance,
// by how much at most, and the box around them, so that a check can say which picture changed and where.
#pragma once

#include <string>

#include "engine/Image.h"

namespace shots {

struct PictureDifference {
    bool sameSize = true;
    int pixels = 0;
    // Pixels with a channel (red, green, blue or alpha) further than the tolerance from the committed one.
    int changed = 0;
    // The largest channel difference of the whole picture, within the tolerance or not.
    int largest = 0;
    // The box around the changed pixels, in pixels from the top-left corner; empty when none changed.
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

class PictureDiff {
public:
    [[nodiscard]] static PictureDifference compare(const mv::Image& committed, const mv::Image& made,
                                                   int tolerance);
    // One line for a person: the sizes when they differ, else how many pixels changed, how far and where.
    [[nodiscard]] static std::string describe(const PictureDifference& difference, const mv::Image& committed,
                                              const mv::Image& made, int tolerance);
};

}  // namespace shots
