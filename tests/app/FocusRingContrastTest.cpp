// The focus ring stands out from whatever lies behind it, measured from rendered pixels: on a cloud of
// the main menu, a level button, a clock of the lesson, over the sky at every hour of the day and night,
// each part of the ring has a colour 3:1 or more against the pixels it covers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <vector>

#include "AppTestSupport.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Director.h"
#include "engine/Focus.h"
#include "engine/Math.h"
#include "engine/Pressable.h"
#include "engine/Scene.h"
#include "garden/DynamicBackground.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"
#include "support/Contrast.h"
#include "support/RgbDifference.h"

namespace {

using test_support::contrast;
using test_support::luminance;

constexpr int kScreenHeight = 800;
constexpr double kLeastContrast = 3.0;
// The ring is looked at in this many slices around its centre; each must stand out.
constexpr int kSlices = 24;

struct RingScene {
    const char* name;
    std::function<mv::Scene*(DataHolder&)> create;
    std::function<DynamicBackground*(mv::Node* layer)> background;
    friend void PrintTo(const RingScene& scene, std::ostream* out) { *out << scene.name; }
};

template <typename Layer>
DynamicBackground* backgroundOf(mv::Node* layer) {
    return dynamic_cast<Layer*>(layer)->getBackground();
}

class FocusRingContrastTest : public app_test::SceneTest, public ::testing::WithParamInterface<RingScene> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        startDriver(kScreenHeight, mv::RendererKind::Gles);
        driver().show(GetParam().create(*DataHolder::getInstance()));
        driver().advance(3.0f);
    }
    mv::Node* layer() { return driver().director().getRunningScene()->getChildren().front(); }

    // The weakest slice's best contrast between the ring and the pixels it covers, at that hour.
    double weakestSlice() {
        mv::Focus& focus = driver().director().getFocus();
        focus.touchBegan();  // the ring hides
        const mv::Image without = driver().screenshot();
        driver().typeKey(mv::Key::Tab);  // and shows again, where it was
        const mv::Image with = driver().screenshot();
        const mv::Point centre = dynamic_cast<mv::Pressable*>(focus.current())->focusShape().centre;
        std::vector<double> best(kSlices, 0.0);
        std::vector<int> pixels(kSlices, 0);
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                const mv::Color4B behind = without.at(x, y);
                const mv::Color4B ring = with.at(x, y);
                if (rgbDifference(behind, ring) < 24) {
                    continue;
                }
                const double angle = std::atan2(kScreenHeight - y - centre.y, x - centre.x) + mv::kPi;
                const int slice = std::min(kSlices - 1, static_cast<int>(angle / (2.0 * mv::kPi) * kSlices));
                best[slice] = std::max(best[slice], contrast(luminance(ring), luminance(behind)));
                ++pixels[slice];
            }
        }
        double weakest = 1e9;
        for (int slice = 0; slice < kSlices; ++slice) {
            EXPECT_GT(pixels[slice], 10) << "the ring shows all the way round (slice " << slice << ")";
            weakest = std::min(weakest, best[slice]);
        }
        return weakest;
    }
};

TEST_P(FocusRingContrastTest, EveryPartOfTheRingStandsOutAtAnyHour) {
    DynamicBackground* sky = GetParam().background(layer());
    ASSERT_NE(sky, nullptr);
    double worst = 1e9;
    int worstHour = 0;
    for (int hour = 0; hour < 24; hour += 2) {
        sky->setTime(hour, 0);
        driver().step();
        const double weakest = weakestSlice();
        if (weakest < worst) {
            worst = weakest;
            worstHour = hour;
        }
    }
    std::printf("%s: the ring's weakest part %.2f:1 (%02d:00)\n", GetParam().name, worst, worstHour);
    EXPECT_GE(worst, kLeastContrast) << "at " << worstHour << ":00";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FocusRingContrastTest,
    ::testing::Values(RingScene{"cloud", [](DataHolder&) { return MainMenu::createScene(); },
                                backgroundOf<MainMenu>},
                      RingScene{"levelButton", [](DataHolder&) { return LevelMenu::createScene(0); },
                                backgroundOf<LevelMenu>},
                      RingScene{"clock", [](DataHolder&) { return ClockScene::createScene(nullptr); },
                                backgroundOf<ClockScene>}),
    [](const ::testing::TestParamInfo<RingScene>& scene) { return scene.param.name; });

}  // namespace
