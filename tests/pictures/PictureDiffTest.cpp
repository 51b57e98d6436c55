// The picture comparison behind the README pictures check: what counts as changed, and what it reports.
#include <gtest/gtest.h>

#include <string>

#include "tools/shots/PictureDiff.h"

namespace {

constexpr int kTolerance = 8;

// A grey 10 x 6 picture.
mv::Image grey() {
    return mv::Image{10, 6, std::vector<std::uint8_t>(10 * 6 * 4, 128)};
}

void shift(mv::Image& image, int x, int y, int channel, int by) {
    image.pixels[static_cast<std::size_t>((y * image.width + x) * 4 + channel)] += by;
}

TEST(PictureDiff, CountsOnlyPixelsBeyondTheTolerance) {
    const mv::Image committed = grey();
    mv::Image made = grey();
    shift(made, 1, 1, 0, kTolerance);
    shift(made, 2, 1, 1, -kTolerance);
    const shots::PictureDifference within = shots::PictureDiff::compare(committed, made, kTolerance);
    EXPECT_TRUE(within.sameSize);
    EXPECT_EQ(within.pixels, 60);
    EXPECT_EQ(within.changed, 0);
    EXPECT_EQ(within.largest, kTolerance);

    // Beyond it in any channel, alpha too; the box holds every changed pixel and nothing else.
    shift(made, 3, 4, 3, kTolerance + 1);
    shift(made, 7, 2, 2, -100);
    const shots::PictureDifference beyond = shots::PictureDiff::compare(committed, made, kTolerance);
    EXPECT_EQ(beyond.changed, 2);
    EXPECT_EQ(beyond.largest, 100);
    EXPECT_EQ(beyond.left, 3);
    EXPECT_EQ(beyond.right, 7);
    EXPECT_EQ(beyond.top, 2);
    EXPECT_EQ(beyond.bottom, 4);
    EXPECT_EQ(
        shots::PictureDiff::describe(beyond, committed, made, kTolerance),
        "2 of 60 pixels (3.333%) off by more than 8, up to 100, within x 3..7, y 2..4 from the top left");
}

TEST(PictureDiff, PicturesOfAnotherSizeDiffer) {
    const mv::Image committed = grey();
    const mv::Image made{10, 5, std::vector<std::uint8_t>(10 * 5 * 4, 128)};
    const shots::PictureDifference difference = shots::PictureDiff::compare(committed, made, kTolerance);
    EXPECT_FALSE(difference.sameSize);
    EXPECT_EQ(shots::PictureDiff::describe(difference, committed, made, kTolerance),
              "committed 10 x 6 pixels, made 10 x 5");
}

}  // namespace
