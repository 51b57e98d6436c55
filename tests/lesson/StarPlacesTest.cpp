// The empty places the stars fly to look alike wherever they stand: rendered with the shipped artwork,
// the inside of each place keeps one colour over the leaves and over the sky, by day and by night.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LessonFixture.h"
#include "garden/DynamicBackground.h"
#include "state/DataHolder.h"
#include "support/RgbDifference.h"

namespace lessontest {
namespace {

// Sum of the red, green and blue differences that still counts as one colour: rounding in the blend.
constexpr int kSameColour = 6;
// Backgrounds this far apart would show through any fill that is not opaque.
constexpr int kDifferentGrounds = 60;

struct Sample {
    std::string where;
    mv::Color4B colour;
};

// The mean colour of the 5 x 5 pixels about a point: well inside a place's outline.
mv::Color4B meanAround(const mv::Image& image, int cx, int cy) {
    int r = 0, g = 0, b = 0;
    for (int y = cy - 2; y <= cy + 2; ++y) {
        for (int x = cx - 2; x <= cx + 2; ++x) {
            const mv::Color4B p = image.at(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
        }
    }
    return {static_cast<std::uint8_t>(r / 25), static_cast<std::uint8_t>(g / 25),
            static_cast<std::uint8_t>(b / 25), 255};
}

class StarPlacesTest : public LessonTest {
protected:
    std::vector<Sample> samplePlaces(const std::string& when) {
        const mv::Image image = driver_->screenshot();
        std::vector<Sample> samples;
        for (int i = 1; i <= 3; ++i) {
            const mv::Point middle = test_support::worldPosition(node(ClockScene::starOutlineName(i)));
            samples.push_back(
                {when + " place " + std::to_string(i),
                 meanAround(image, static_cast<int>(middle.x), image.height - static_cast<int>(middle.y))});
        }
        return samples;
    }

    std::vector<Sample> sampleAtDayAndNight() {
        std::vector<Sample> samples;
        for (const auto& [when, hour] : {std::pair{"noon", 12}, std::pair{"midnight", 0}}) {
            lesson_->getBackground()->setTime(hour, 0);
            driver_->step();
            std::vector<Sample> some = samplePlaces(when);
            samples.insert(samples.end(), some.begin(), some.end());
        }
        return samples;
    }

    void showPlaces(bool visible) {
        for (int i = 1; i <= 3; ++i) {
            node(ClockScene::starOutlineName(i))->setVisible(visible);
        }
    }
};

std::string rgb(mv::Color4B c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The picked digital lesson sets its places across the tree's crown: one over the sky at its edge, the
// others over leaves.
TEST_F(StarPlacesTest, LookTheSameOverLeavesAndSkyByDayAndNight) {
    startDriver(800, mv::RendererKind::Gles, false);
    store().setTreeAge(900);
    start(levelOfType(LevelType::TimePickDigital));
    driver_->advance(kSettled);
    ASSERT_EQ(starOutlines(), 3);

    showPlaces(false);
    const std::vector<Sample> grounds = sampleAtDayAndNight();
    showPlaces(true);
    const std::vector<Sample> places = sampleAtDayAndNight();

    // By day alone, leaves and sky lie under the places.
    int widest = 0;
    for (std::size_t i = 1; i < 3; ++i) {
        widest = std::max(widest, rgbDifference(grounds[i].colour, grounds.front().colour));
    }
    ASSERT_GE(widest, kDifferentGrounds) << "by day the places stand on grounds too alike to tell";
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_LE(rgbDifference(places[i].colour, places.front().colour), kSameColour)
            << places[i].where << " is " << rgb(places[i].colour) << " over " << rgb(grounds[i].colour)
            << ", " << places.front().where << " is " << rgb(places.front().colour) << " over "
            << rgb(grounds.front().colour);
    }
}

}  // namespace
}  // namespace lessontest
