// A lesson in a landscape window: its clocks stand where a 480 x 640 portrait window puts them, and the
// picture shows that area centred between two bands, as the game shows it.
#include <gtest/gtest.h>

#include <vector>

#include "LessonFixture.h"
#include "clocks/Clock.h"
#include "engine/Director.h"
#include "engine/Random.h"

namespace lessontest {
namespace {

constexpr int kWideWidth = 1280;
constexpr int kWideHeight = 720;
constexpr float kTolerance = 0.01f;

struct Placed {
    mv::Point position;
    float scale;
    bool isClock;
};

class LandscapeLessonTest : public LessonTest, public ::testing::WithParamInterface<LevelType> {
protected:
    // The lesson's children at rest, in drawing order, from the same random draws whatever the window.
    std::vector<Placed> settledLayout() {
        mv::Random::seed(7);
        mv::Random::seed48(7);
        start(levelOfType(GetParam()));
        driver_->advance(kSettled);
        std::vector<Placed> layout;
        for (mv::Node* child : lesson_->getChildren()) {
            layout.push_back(
                {child->getPosition(), child->getScale(), dynamic_cast<Clock*>(child) != nullptr});
        }
        return layout;
    }
};

TEST_P(LandscapeLessonTest, ClocksStandAsInThePortraitPlayArea) {
    startDriver(640);
    const std::vector<Placed> portrait = settledLayout();
    startDriverInWindow(kWideWidth, kWideHeight);
    EXPECT_EQ(driver_->director().getVisibleSize(), (mv::Size{480.0f, 640.0f}));
    const std::vector<Placed> wide = settledLayout();
    ASSERT_EQ(wide.size(), portrait.size());
    int clocks = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        EXPECT_NEAR(wide[i].position.x, portrait[i].position.x, kTolerance);
        EXPECT_NEAR(wide[i].position.y, portrait[i].position.y, kTolerance);
        EXPECT_NEAR(wide[i].scale, portrait[i].scale, kTolerance);
        if (wide[i].isClock) {
            ++clocks;
            EXPECT_TRUE((mv::Rect{{0.0f, 0.0f}, {480.0f, 640.0f}}.contains(wide[i].position)));
        }
    }
    EXPECT_GE(clocks, 2);
}

INSTANTIATE_TEST_SUITE_P(Exercises, LandscapeLessonTest,
                         ::testing::Values(LevelType::HourPickAnalog, LevelType::MinutePickDigital,
                                           LevelType::TimeSetAnalog, LevelType::HourSetDigital),
                         ::testing::PrintToStringParamName());

// 720 pixels high for 640 units: the area is 540 pixels wide from pixel 370.
TEST_F(LessonTest, ALandscapePictureShowsTheLessonBetweenBands) {
    startDriverInWindow(kWideWidth, kWideHeight, mv::RendererKind::Gles, false);
    start(levelOfType(LevelType::TimeSetAnalog));
    driver_->advance(kSettled);
    mv::Image image = driver_->screenshot();
    ASSERT_EQ(image.width, kWideWidth);
    ASSERT_EQ(image.height, kWideHeight);
    const mv::Color4B band = image.at(100, 360);
    EXPECT_LT(band.r + band.g + band.b, 200) << "a dark band, not the lesson's sky or grass";
    for (int x : {368, 912, 1200}) {
        EXPECT_TRUE(image.at(x, 360) == band) << "band at " << x;
    }
    for (int x : {372, 640, 908}) {
        const mv::Color4B sky = image.at(x, 5);
        EXPECT_GT(sky.r + sky.g + sky.b, 300) << "the sky at the top of the area, at " << x;
    }
}

}  // namespace
}  // namespace lessontest
