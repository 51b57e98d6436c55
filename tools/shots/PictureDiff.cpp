// Pixel by pixel comparison of two pictures.
#include "tools/shots/PictureDiff.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace shots {

// Reduces two pictures to a few numbers and then words them as one line. compare() takes the
// largest of a pixel's four channel differences and gathers from it the count, the maximum and the
// box; describe() picks its sentence from those fields. The result keeps neither the tolerance nor
// the made picture's size, so describe() needs the same images and tolerance that compare() had.
// Sizes are compared first because one index, built from the committed width, reads both pictures.
PictureDifference PictureDiff::compare(const mv::Image& committed, const mv::Image& made, int tolerance) {
    PictureDifference difference;
    difference.pixels = committed.width * committed.height;
    if (committed.width != made.width || committed.height != made.height) {
        difference.sameSize = false;
        return difference;
    }
    // Starts the box inside out, with right and bottom still at -1, so the first changed pixel
    // sets all four sides.
    difference.left = committed.width;
    difference.top = committed.height;
    for (int y = 0; y < committed.height; ++y) {
        for (int x = 0; x < committed.width; ++x) {
            // Four values per pixel, row after row: at width 480, pixel (2, 1) starts at (480 + 2)
            // * 4 = 1928.
            const std::size_t at = (static_cast<std::size_t>(y) * committed.width + x) * 4;
            int furthest = 0;
            for (std::size_t channel = 0; channel < 4; ++channel) {
                furthest =
                    std::max(furthest, std::abs(committed.pixels[at + channel] - made.pixels[at + channel]));
            }
            difference.largest = std::max(difference.largest, furthest);
            if (furthest > tolerance) {
                ++difference.changed;
                difference.left = std::min(difference.left, x);
                difference.top = std::min(difference.top, y);
                difference.right = std::max(difference.right, x);
                difference.bottom = std::max(difference.bottom, y);
            }
        }
    }
    return difference;
}

std::string PictureDiff::describe(const PictureDifference& difference, const mv::Image& committed,
                                  const mv::Image& made, int tolerance) {
    char line[200];
    if (!difference.sameSize) {
        std::snprintf(line, sizeof line, "committed %d x %d pixels, made %d x %d", committed.width,
                      committed.height, made.width, made.height);
    } else if (difference.changed == 0) {
        std::snprintf(line, sizeof line, "no pixel off by more than %d (largest difference %d)", tolerance,
                      difference.largest);
    } else {
        // At least one pixel changed here, so the total is not zero and the division holds; 2000
        // of 384000 pixels reads as 0.521%.
        std::snprintf(line, sizeof line,
                      "%d of %d pixels (%.3f%%) off by more than %d, up to %d, within x %d..%d, y %d..%d "
                      "from the top left",
                      difference.changed, difference.pixels, 100.0 * difference.changed / difference.pixels,
                      tolerance, difference.largest, difference.left, difference.right, difference.top,
                      difference.bottom);
    }
    return line;
}

}  // namespace shots
