// The time-of-day background: its children and their drawing orders, the tree's starting age, the
// normalised time, the sun's and moon's orbit, and the colour of every phase of the day.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "MeshTestSupport.h"
#include "engine/TextureCache.h"
#include "garden/DynamicBackground.h"
#include "scene_support.h"
#include "state/DataHolder.h"

namespace {

using meshtest::near;

// The orbit's centre as well as the skyline: with a radius of 200 the sun runs from y 100 at
// midnight to y 500 at noon.
constexpr mv::Point kHorizon{240.0f, 300.0f};

// The three sky and three earth colours of one key moment of the day, in the same index order as
// the getColors() of the two nodes, because the tests compare them entry by entry.
struct ColorSet {
    std::array<mv::Color4F, 3> sky;
    std::array<mv::Color4F, 3> earth;
};
const ColorSet kDay{{{{0.6f, 1, 1, 1}, {0.6f, 1, 1, 1}, {0, 0.5f, 1, 1}}},
                    {{{0.6f, 1, 0, 1}, {0.2f, 1, 0, 1}, {0.2f, 0.5f, 0, 1}}}};
// Dusk and dawn share the same earth colours, so only the sky and the sun's tint tell the two
// apart.
const ColorSet kDusk{{{{0.8f, 0.1f, 0.5f, 1}, {0, 0.4f, 0.8f, 1}, {0, 0.2f, 0.8f, 1}}},
                     {{{0.3f, 0.5f, 0, 1}, {0.1f, 0.5f, 0, 1}, {0.2f, 0.5f, 0, 1}}}};
const ColorSet kNight{{{{0, 0.3f, 0.75f, 1}, {0, 0, 0.5f, 1}, {0, 0, 0.25f, 1}}},
                      {{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0.2f, 0, 1}}}};
const ColorSet kDawn{{{{1, 0.6f, 0, 1}, {0, 0.5f, 1, 1}, {0, 0.2f, 1, 1}}},
                     {{{0.3f, 0.5f, 0, 1}, {0.1f, 0.5f, 0, 1}, {0.2f, 0.5f, 0, 1}}}};

// Red is 255 in all three sun tints, so a blend moves only green and blue. Halfway from yellow to
// the sunset tint, green is (255 + 26) / 2 = 140.5, cut to 140, and blue is 64.
constexpr mv::Color3B kYellow{255, 255, 0};
constexpr mv::Color3B kSunRise{255, 155, 0};
constexpr mv::Color3B kSunSet{255, 26, 128};

class BackgroundTest : public scene_test::SceneTest {
protected:
    // A function that returns a value cannot use ASSERT_NE, so a failed creation is only recorded
    // here and the null pointer is still returned.
    DynamicBackground* makeBackground() {
        DynamicBackground* background = DynamicBackground::create(kHorizon);
        EXPECT_NE(background, nullptr);
        kept_ = background;
        return background;
    }
    // Holds the background for the length of a test, as it is never added to a scene. A second
    // makeBackground() call replaces it, so pointers taken from the first background must not be
    // used after that.
    mv::Ref<DynamicBackground> kept_;
};

// The sun and the moon share order 50, so only the order in which they were added puts the moon in
// front. The size is asserted first because the indexing below depends on it.
TEST_F(BackgroundTest, HoldsSkySunMoonTreeAndEarthInDrawingOrder) {
    DynamicBackground* background = makeBackground();
    const std::vector<mv::Node*>& children = background->getChildren();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[0], background->getSky());
    EXPECT_EQ(children[1], background->getSun());
    EXPECT_EQ(children[2], background->getMoon()) << "added after the sun";
    EXPECT_EQ(children[3], background->getTree());
    EXPECT_EQ(children[4], background->getEarth()) << "covers the tree's foot";
    const int orders[] = {0, 50, 50, 75, 100};
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->getLocalZOrder(), orders[i]);
    }
    EXPECT_EQ(background->getSky()->getHorizonPoint(), kHorizon);
    EXPECT_EQ(background->getEarth()->getHorizonPoint(), kHorizon);
    // The foot stands at 300 - 25 = 275, and the earth, with order 100 against the tree's 75, is
    // drawn over it.
    EXPECT_EQ(background->getTree()->getPosition(), mv::Point(240.0f, 275.0f)) << "25 below the horizon";
    EXPECT_EQ(background->getHour(), 0);
    EXPECT_EQ(background->getMinute(), 0);
    EXPECT_EQ(background->getSun()->getTexture()->pixelsWide(), 180) << "the shipped sun, not a placeholder";
}

// The store ends at age 660 with 60 of it still to show, so a new background starts its tree at
// 660 - 60 = 600. dropGrowedBy() clears only the part to show and leaves the age, so the next
// background starts at 660. The age is taken at creation, which is why each check builds a new
// background.
TEST_F(BackgroundTest, TheTreeStartsAtTheStoredAgeLessTheGrowthStillToShow) {
    DataHolder* store = DataHolder::getInstance();
    store->setTreeAge(600);
    store->growTree(60);
    EXPECT_EQ(makeBackground()->getTree()->getAge(), 600);
    store->dropGrowedBy();
    EXPECT_EQ(makeBackground()->getTree()->getAge(), 660);
}

TEST_F(BackgroundTest, AHatchingStillToShowLoadsTheBirdWithTheSceneNotInTheGrowthStep) {
    DataHolder* store = DataHolder::getInstance();
    // The stored age becomes 1080 while the tree starts at 1020, so the hatching falls inside the
    // growth still to show, at its very first step.
    store->setTreeAge(1020);
    store->growTree(60);
    // The cache is emptied before the background is built, so that images left by earlier work
    // cannot hide a late load. The size is then taken before the growth step, and any texture
    // loaded by that step would raise it.
    mv::TextureCache::instance().clear();
    DynamicTree* tree = makeBackground()->getTree();
    const std::size_t loaded = mv::TextureCache::instance().size();
    tree->grow(1);
    ASSERT_NE(tree->getChildByName("bird"), nullptr);
    EXPECT_EQ(mv::TextureCache::instance().size(), loaded) << "the bird's images were ready";

    // With nothing left to show, the new tree starts at 1080, past the hatching, and has the bird
    // without a growth step. The cache is cleared again so that the count below covers this
    // background alone.
    store->dropGrowedBy();
    mv::TextureCache::instance().clear();
    EXPECT_NE(makeBackground()->getTree()->getChildByName("bird"), nullptr)
        << "hatched before: there at once";
    EXPECT_EQ(mv::TextureCache::instance().size(), 3u) << "the sun, the moon and the bird's atlas";
}

// Times are reduced by whole days, except that exactly 24:00 is kept and not turned into 0:00. For
// example 24:05 is 1445 minutes, which wraps to 5, and -25:00 is -1500 minutes, which two added
// days bring to 1380, or 23:00. 23:60 and 0:1440 both come to 1440 and so read 24:00.
TEST_F(BackgroundTest, TimeIsNormalisedAndTwentyFourHundredStays) {
    const struct {
        int hour, minute, wantHour, wantMinute;
    } cases[] = {{12, 0, 12, 0}, {0, -1, 23, 59}, {25, 0, 1, 0},   {24, 0, 24, 0},
                 {24, 5, 0, 5},  {23, 60, 24, 0}, {0, 125, 2, 5},  {0, -61, 22, 59},
                 {-1, 0, 23, 0}, {48, 30, 0, 30}, {-25, 0, 23, 0}, {0, 1440, 24, 0}};
    DynamicBackground* background = makeBackground();
    for (const auto& c : cases) {
        background->setTime(c.hour, c.minute);
        EXPECT_EQ(background->getHour(), c.wantHour) << c.hour << ":" << c.minute;
        EXPECT_EQ(background->getMinute(), c.wantMinute) << c.hour << ":" << c.minute;
    }
    // Hour and minute are packed into one number for the comparisons, so 2400 means 24:00.
    // Stepping on from there gives 0:01, not 24:01. Adding 25 hours less 2 minutes to 0:01 makes
    // 1499 minutes, which wraps to 0:59.
    background->setTime(23, 59);
    background->add(0, 1);
    EXPECT_EQ(background->getHour() * 100 + background->getMinute(), 2400);
    background->add(0, 1);
    EXPECT_EQ(background->getHour() * 100 + background->getMinute(), 1);
    background->add(25, -2);
    EXPECT_EQ(background->getHour() * 100 + background->getMinute(), 59);
}

// The sun goes from the bottom at midnight through the left at 6:00, the top at noon and the right
// at 18:00. The moon is its mirror image through the horizon point: at midnight (480, 600) - (240,
// 100) = (240, 500).
TEST_F(BackgroundTest, TheSunCirclesTheHorizonAndTheMoonStaysOpposite) {
    const struct {
        int hour;
        mv::Point sun;
    } cases[] = {{0, {240, 100}}, {6, {40, 300}}, {12, {240, 500}}, {18, {440, 300}}, {24, {240, 100}}};
    DynamicBackground* background = makeBackground();
    for (const auto& c : cases) {
        background->setTime(c.hour, 0);
        EXPECT_TRUE(near(background->getSun()->getPosition(), c.sun, 1e-3f)) << c.hour;
        EXPECT_TRUE(near(background->getMoon()->getPosition(), 2.0f * kHorizon - c.sun, 1e-3f)) << c.hour;
    }
}

// Each row gives the two colour sets being blended and how far the blend has gone. The four
// transitions last 80 minutes each and start at 5:00, 6:20, 16:32 and 17:52. At 18:00, 8 of 80
// minutes have passed, so t is 0.1, the moon's opacity is 25.5 cut to 25, and the brightness is
// 0.65 x 0.9 = 0.585.
TEST_F(BackgroundTest, EveryPhaseColoursSkyEarthSunMoonAndTree) {
    const struct {
        int hour, minute;
        const ColorSet* from;
        const ColorSet* to;
        float t;
        std::optional<mv::Color3B> sun;  // none: left as it was
        int moon;
        float brightness;
    } cases[] = {
        {0, 0, &kNight, &kNight, 0, std::nullopt, 255, 0},                 // night
        {5, 0, &kNight, &kNight, 0, std::nullopt, 255, 0},                 // the last of the night
        {5, 40, &kNight, &kDawn, 0.5f, kSunRise, 127, 0.325f},             // dawn 1
        {6, 20, &kDawn, &kDawn, 0, kSunRise, 0, 0.65f},                    // its end
        {7, 0, &kDawn, &kDay, 0.5f, mv::Color3B{255, 205, 0}, 0, 0.825f},  // dawn 2
        {7, 40, &kDay, &kDay, 0, kYellow, 0, 1},                           // day
        {12, 0, &kDay, &kDay, 0, kYellow, 0, 1},
        {16, 32, &kDay, &kDay, 0, kYellow, 0, 1},                             // the last of the day
        {17, 12, &kDay, &kDusk, 0.5f, mv::Color3B{255, 140, 64}, 0, 0.825f},  // dusk 1
        {17, 52, &kDusk, &kDusk, 0, kSunSet, 0, 0.65f},                       // its end
        {18, 0, &kDusk, &kNight, 0.1f, kSunSet, 25, 0.585f},                  // dusk 2
        {19, 12, &kNight, &kNight, 0, std::nullopt, 255, 0},                  // night again
        {24, 0, &kNight, &kNight, 0, std::nullopt, 255, 0},
    };
    // One background goes through all the rows in order, so the sun's colour in a night row is
    // whatever the row before it left.
    DynamicBackground* background = makeBackground();
    DynamicTree* tree = background->getTree();
    for (const auto& c : cases) {
        // Has to be read before setTime(), since the night rows expect the sun's colour not to
        // change.
        const mv::Color3B sunBefore = background->getSun()->getColor();
        background->setTime(c.hour, c.minute);
        const std::string when = std::to_string(c.hour) + ":" + std::to_string(c.minute);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(
                near(background->getSky()->getColors()[i], mv::lerp(c.from->sky[i], c.to->sky[i], c.t)))
                << when << " sky " << i;
            EXPECT_TRUE(
                near(background->getEarth()->getColors()[i], mv::lerp(c.from->earth[i], c.to->earth[i], c.t)))
                << when << " earth " << i;
        }
        EXPECT_EQ(background->getSun()->getColor(), c.sun.value_or(sunBefore)) << when;
        EXPECT_EQ(background->getMoon()->getOpacity(), c.moon) << when;
        EXPECT_NEAR(background->getTreeBrightness(), c.brightness, 1e-5f) << when;
        // The trunk's own colour stays the reference and the drawn colour is that scaled by the
        // brightness, with alpha kept at 1, so at brightness 0 the trunk is opaque black.
        const mv::Color4F wood = tree->getTrunkColor();
        EXPECT_TRUE(near(tree->getTrunkColors().front(),
                         {wood.r * c.brightness, wood.g * c.brightness, wood.b * c.brightness, 1.0f}))
            << when << ": the tree is given the brightness";
    }
}

// Each limit sits just above the steepest change of one minute in an 80 minute transition: a sky
// channel going from 0 to 1 moves 0.0125, the moon 255 / 80 = 3.2, the brightness 0.65 / 80 =
// 0.008 and the sun's green 229 / 80 = 2.9. A shorter transition would break these limits.
TEST_F(BackgroundTest, MinuteByMinuteThroughTheDayNothingJumps) {
    DynamicBackground* background = makeBackground();
    auto previousSky = background->getSky()->getColors();
    auto previousEarth = background->getEarth()->getColors();
    int previousMoon = background->getMoon()->getOpacity();
    float previousBrightness = background->getTreeBrightness();
    mv::Color3B previousSun = background->getSun()->getColor();
    const auto close = [](const mv::Color4F& a, const mv::Color4F& b) { return near(a, b, 0.02f); };
    // The counter doubles as the time of day in the messages and in the 5:01 exception, which
    // holds only because a new background starts at 0:00. ASSERT ends the test at the first jump.
    for (int minute = 1; minute <= 24 * 60; ++minute) {
        background->add(0, 1);
        const std::string when = std::to_string(minute / 60) + ":" + std::to_string(minute % 60);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(close(background->getSky()->getColors()[i], previousSky[i])) << when;
            ASSERT_TRUE(close(background->getEarth()->getColors()[i], previousEarth[i])) << when;
        }
        ASSERT_LE(std::abs(background->getMoon()->getOpacity() - previousMoon), 4) << when;
        ASSERT_NEAR(background->getTreeBrightness(), previousBrightness, 0.01f) << when;
        const mv::Color3B sun = background->getSun()->getColor();
        // The sun keeps its evening tint below the horizon and takes the dawn's at 5:01.
        if (minute != 5 * 60 + 1) {
            ASSERT_LE(std::abs(sun.g - previousSun.g), 3) << when;
            ASSERT_LE(std::abs(sun.b - previousSun.b), 3) << when;
        }
        previousSky = background->getSky()->getColors();
        previousEarth = background->getEarth()->getColors();
        previousMoon = background->getMoon()->getOpacity();
        previousBrightness = background->getTreeBrightness();
        previousSun = sun;
    }
    EXPECT_EQ(background->getHour() * 100 + background->getMinute(), 2400);
}

TEST_F(BackgroundTest, MoonOpacityMatchesTheFormulaEveryMinute) {
    // The formula in whole numbers: a transition lasts 80 minutes, and 255 x (elapsed / 80) truncates
    // exactly under integer division.
    const auto expected = [](int minutes) {
        // Fades the moon out from 5:00 to 6:20: 5:01 gives 255 x 79 / 80 = 251, and 6:20 gives
        // exactly 0.
        if (minutes > 300 && minutes <= 380) {
            return 255 * (380 - minutes) / 80;
        }
        // Both ends are left out because the last line gives the same values there: 0 at 17:52 and
        // 255 at 19:12.
        if (minutes > 1072 && minutes < 1152) {
            return 255 * (minutes - 1072) / 80;
        }
        return minutes <= 300 || minutes >= 1152 ? 255 : 0;
    };
    DynamicBackground* background = makeBackground();
    // The last round passes 24:00, which setTime() keeps as it is, so both ends of the day are
    // covered.
    for (int minutes = 0; minutes <= 24 * 60; ++minutes) {
        background->setTime(minutes / 60, minutes % 60);
        ASSERT_EQ(static_cast<int>(background->getMoon()->getOpacity()), expected(minutes))
            << minutes / 60 << ":" << minutes % 60;
    }
    // 32 of the 80 minutes remain, and 255 x 32 / 80 is exactly 102. A fraction rounded slightly
    // low would be cut to 101, so this minute shows up rounding errors.
    background->setTime(5, 48);
    EXPECT_EQ(background->getMoon()->getOpacity(), 102);
}

TEST_F(BackgroundTest, GrowthAndEggRequestsGoToTheTree) {
    DynamicBackground* background = makeBackground();
    DynamicTree* tree = background->getTree();
    background->setTreeAge(850);
    EXPECT_EQ(tree->getAge(), 850);
    background->grow(5);
    EXPECT_EQ(tree->getAge(), 855);
    // Read before updateEgg(), which must change it. The tree needs its shell pieces for the index
    // to be valid, and it has them at age 855.
    const int mosaic = tree->getShellPieces()[0]->getMosaicAge();
    background->updateEgg();
    EXPECT_NE(tree->getShellPieces()[0]->getMosaicAge(), mosaic);
    background->setTreeAge(0);
    EXPECT_EQ(tree->getFruit(), nullptr) << "the journal's wipe";
}

}  // namespace
