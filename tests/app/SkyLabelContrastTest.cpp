// Texts that stand on the sky stay readable on the light noon sky as on the dark night: measured from
// rendered pixels, every such label's glyphs against the pixels just around them reach the 3:1
// contrast asked of large text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MainMenu.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "garden/DynamicBackground.h"
#include "garden/GrowScene.h"
#include "garden/Statistics.h"
#include "state/DataHolder.h"
#include "support/Contrast.h"
#include "support/RgbDifference.h"

namespace {

// Each case shows one scene, finds the background and the visible labels on its layer, and sets
// the background to twelve hours in turn. At each hour measure() takes two screenshots per label,
// one in its own colour and one in black, and tells glyphs from sky by which pixels changed. Both
// shots come from the same live scene, so the label gets its colour back afterwards. The lowest
// contrast of each label is kept through the sweep and judged only after it.
constexpr int kScreenHeight = 800;
constexpr double kLeastContrast = 3.0;
// Pixels this close to the glyphs count as what the text is seen against.
constexpr int kSurroundReach = 3;

using test_support::contrast;
using test_support::luminance;

struct Measure {
    double fill = 0.0;      // mean luminance of the glyphs' fully covered pixels
    double surround = 0.0;  // the brightest tenth's edge of the pixels around them, for light text
};

// The sky texts of a scene: the labels standing directly on its layer (button titles sit on buttons).
std::vector<mv::Label*> skyLabels(mv::Node* layer) {
    std::vector<mv::Label*> labels;
    for (mv::Node* child : layer->getChildren()) {
        if (auto* label = dynamic_cast<mv::Label*>(child); label != nullptr && label->isVisible()) {
            labels.push_back(label);
        }
    }
    return labels;
}

struct SkyScene {
    const char* name;
    const char* layer;
    // A factory and not a scene: the table of cases is built before SetUp has started a driver for
    // the scene to live in.
    std::function<mv::Scene*()> create;
    const char* language;
    friend void PrintTo(const SkyScene& scene, std::ostream* out) { *out << scene.name; }
};

class SkyLabelContrastTest : public app_test::SceneTest, public ::testing::WithParamInterface<SkyScene> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        startDriver(kScreenHeight, mv::RendererKind::Gles);
        // Comes before create(), so that the scene is built with the strings of the case's
        // language.
        DataHolder::getInstance()->initStrings(GetParam().language);
        driver().show(GetParam().create());
        driver().step();
    }

    // Glyph pixels are those that follow the text colour (drawn white, then black); the surround is
    // what neither colour touches within reach of them.
    Measure measure(mv::Label* label) {
        // Draws what changed since the last frame: a new hour, or the colour the previous call
        // gave back without drawing.
        driver().step();
        const mv::Image light = driver().screenshot();
        const mv::Color3B colour = label->getTextColor();
        label->setTextColor({0, 0, 0});
        driver().step();
        const mv::Image dark = driver().screenshot();
        label->setTextColor(colour);

        const mv::Rect box = label->getBoundingBox();
        // The box counts y upwards and the screenshot counts rows downwards, hence the subtraction
        // from the height: a label from y 660 to 700 gives rows 97 to 143, reach included. The
        // limits keep a label near an edge inside the image.
        const int left = std::max(0, static_cast<int>(box.minX()) - kSurroundReach);
        const int right = std::min(light.width - 1, static_cast<int>(box.maxX()) + kSurroundReach);
        const int top = std::max(0, kScreenHeight - static_cast<int>(box.maxY()) - kSurroundReach);
        const int bottom =
            std::min(light.height - 1, kScreenHeight - static_cast<int>(box.minY()) + kSurroundReach);
        const int full = rgbDifference({colour.r, colour.g, colour.b, 255}, {0, 0, 0, 255});
        auto isGlyph = [&](int x, int y) {
            // Nine tenths of the full change leaves out the smoothed edges, where sky mixes into
            // the text: with a full of 300 a pixel must change by more than 270.
            return rgbDifference(light.at(x, y), dark.at(x, y)) > full * 9 / 10;
        };
        auto untouched = [&](int x, int y) { return rgbDifference(light.at(x, y), dark.at(x, y)) < 8; };

        double fill = 0.0;
        int glyphPixels = 0;
        std::vector<double> around;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (isGlyph(x, y)) {
                    fill += luminance(light.at(x, y));
                    ++glyphPixels;
                    continue;
                }
                // Edge pixels changed too much for the surround and too little for a glyph, so
                // they count on neither side.
                if (!untouched(x, y)) {
                    continue;
                }
                bool near = false;
                for (int dy = -kSurroundReach; dy <= kSurroundReach && !near; ++dy) {
                    for (int dx = -kSurroundReach; dx <= kSurroundReach && !near; ++dx) {
                        // Clamped to the scanned box, so a pixel at its border never looks outside
                        // the screenshot.
                        int nx = std::clamp(x + dx, left, right);
                        int ny = std::clamp(y + dy, top, bottom);
                        near = isGlyph(nx, ny);
                    }
                }
                if (near) {
                    around.push_back(luminance(light.at(x, y)));
                }
            }
        }
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value; the
        // early return below then keeps the division from meeting zero.
        EXPECT_GT(glyphPixels, 50) << "no glyphs found for \"" << label->getString() << "\"";
        EXPECT_FALSE(around.empty());
        if (glyphPixels == 0 || around.empty()) {
            return {};
        }
        std::sort(around.begin(), around.end());
        // With 200 sorted samples this is index 180, so the 19 above it, such as a few stray
        // bright pixels, do not decide the result.
        return {fill / glyphPixels, around[around.size() * 9 / 10]};
    }

    DynamicBackground* background() {
        for (mv::Node* child : find(GetParam().layer)->getChildren()) {
            if (auto* found = dynamic_cast<DynamicBackground*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_P(SkyLabelContrastTest, EveryLabelOnTheSkyStandsOutAtAnyHour) {
    DynamicBackground* sky = background();
    ASSERT_NE(sky, nullptr);
    const std::vector<mv::Label*> labels = skyLabels(find(GetParam().layer));
    ASSERT_FALSE(labels.empty());
    std::vector<double> worst(labels.size(), 1e9);
    std::vector<int> worstHour(labels.size(), 0);
    for (int hour = 0; hour < 24; hour += 2) {
        sky->setTime(hour, 0);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            Measure m = measure(labels[i]);
            double ratio = contrast(m.fill, m.surround);
            if (ratio < worst[i]) {
                worst[i] = ratio;
                worstHour[i] = hour;
            }
        }
    }
    // Judged after the sweep and with EXPECT, so one run prints every label's worst hour even when
    // an earlier label fails.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::printf("%s \"%s\": %.2f:1 at worst (%02d:00)\n", GetParam().name, labels[i]->getString().c_str(),
                    worst[i], worstHour[i]);
        EXPECT_GE(worst[i], kLeastContrast)
            << GetParam().name << " \"" << labels[i]->getString() << "\" at " << worstHour[i] << ":00";
    }
}

// The name becomes part of the test's name and must be unique, so the Russian cases carry their
// own although they share layer and factory with the English ones.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SkyLabelContrastTest,
    ::testing::Values(SkyScene{"mainMenu", "menu", [] { return MainMenu::createScene(); }, "en"},
                      SkyScene{"journal", "journal", [] { return Statistics::createScene(); }, "en"},
                      SkyScene{"closing", "garden", [] { return GrowScene::createScene(true, 0, 0); }, "en"},
                      SkyScene{"mainMenuRussian", "menu", [] { return MainMenu::createScene(); }, "ru"},
                      SkyScene{"journalRussian", "journal", [] { return Statistics::createScene(); }, "ru"},
                      SkyScene{"closingRussian", "garden", [] { return GrowScene::createScene(true, 0, 0); },
                               "ru"}),
    [](const ::testing::TestParamInfo<SkyScene>& param) { return param.param.name; });

}  // namespace
