// The level menu over a block of 24 levels: the winding path, locks and stars, the scroll, the ways out.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/LevelMenu.h"
#include "app/MenuPictures.h"
#include "engine/Key.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "garden/DynamicBackground.h"
#include "state/DataHolder.h"
#include "support/RgbDifference.h"

namespace {

using app_test::kTolerance;
using app_test::SceneTest;

// A block other than 0 makes a dropped or defaulted block number show up: the route expected below
// is "lesson 1 3", which block 0 could not produce.
constexpr int kBlock = 1;
constexpr int kLevels = 24;

// Stored progress of block 1: levels 0 to 4 open with these stars, level 5 locked with stars kept from
// before (a locked level shows none), the rest locked.
constexpr int kOpenStars[] = {3, 2, 1, 0, 0};
constexpr int kLockedWithStars = 5;

// Stored progress is in place before the menu is built, and the helpers then look nodes up by
// name: the menu from the running scene, the level nodes from the scroll view's inner container.
class LevelMenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        startDriver();
        DataHolder* data = DataHolder::getInstance();
        data->setBlockLocked(kBlock, false);
        // The 5 here must match the length of kOpenStars, and so must the `level < 5` in
        // LocksAndStarsFollowTheStore, which decides what counts as open.
        for (int level = 0; level < 5; ++level) {
            data->setLocked(kBlock, level, false);
            data->setStars(kBlock, level, kOpenStars[level]);
        }
        // Only the stars are written. The level's lock is left as the store starts out, which the
        // tests expect to be locked.
        data->setStars(kBlock, kLockedWithStars, 2);
        driver().show(LevelMenu::createScene(kBlock));
    }
    LevelMenu* menu() { return static_cast<LevelMenu*>(find("menu")); }
    mv::Node* inner(const std::string& name) {
        return menu()->getScrollView()->getInnerContainer()->getChildByName(name);
    }
    // A missing name comes back as null through the cast, which the path test relies on to show
    // that the list ends.
    mv::Button* levelButton(int level) {
        return static_cast<mv::Button*>(inner("b_" + std::to_string(level)));
    }
    // `k` counts from 1 to 3, as the node names do, not from 0.
    mv::Sprite* star(int level, int k) {
        return static_cast<mv::Sprite*>(inner("s_" + std::to_string(level) + "_" + std::to_string(k)));
    }
    // Compares texture pointers, so it depends on the cache handing out one shared object for a
    // path.
    static bool filled(mv::Sprite* sprite) {
        return sprite->getTexture() == mv::TextureCache::instance().get("img/sstar.png");
    }
};

TEST_F(LevelMenuTest, WindingPathOfNumberedButtons) {
    // The zigzag has a period of four, written out twice. Level 5, for example, is expected at x
    // 190 and y 90 + 90 * 5 = 540.
    const float x[8] = {290.0f, 190.0f, 320.0f, 160.0f, 290.0f, 190.0f, 320.0f, 160.0f};
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        mv::Button* button = levelButton(level);
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->getPositionX(), x[level % 8], kTolerance);
        EXPECT_NEAR(button->getPositionY(), 90.0f + 90.0f * static_cast<float>(level), kTolerance);
        EXPECT_EQ(button->getTag(), level);
        EXPECT_EQ(button->getTitleLabel()->getString(), std::to_string(level + 1));
        mv::Node* lock = inner("l_" + std::to_string(level));
        EXPECT_NEAR(lock->getPositionY(), button->getPositionY() + 14.0f, kTolerance);
        // The stars sit left of, below and right of the button; each is checked only on the axis
        // that sets it apart.
        EXPECT_NEAR(star(level, 1)->getPosition().x, button->getPositionX() - 40.0f, kTolerance);
        EXPECT_NEAR(star(level, 2)->getPosition().y, button->getPositionY() - 45.0f, kTolerance);
        EXPECT_NEAR(star(level, 3)->getPosition().x, button->getPositionX() + 40.0f, kTolerance);
    }
    // Index 24 is one past the last level, so a menu that builds too many buttons fails here.
    EXPECT_EQ(levelButton(kLevels), nullptr);
}

TEST_F(LevelMenuTest, LocksAndStarsFollowTheStore) {
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        bool open = level < 5;
        EXPECT_EQ(levelButton(level)->isBright(), open);
        EXPECT_EQ(inner("l_" + std::to_string(level))->isVisible(), !open);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(star(level, k)->isVisible(), open) << "star " << k;
            if (open) {
                // Stars fill from the left: level 1 has 2 stored, so its stars 1 and 2 are filled
                // and star 3 is not. Hidden stars of locked levels may have either image.
                EXPECT_EQ(filled(star(level, k)), kOpenStars[level] >= k) << "star " << k;
            }
        }
    }
}

TEST_F(LevelMenuTest, OpensScrolledToTheFirstLevels) {
    mv::ScrollView* scroll = menu()->getScrollView();
    // 90 * 24 + 90 = 2250: the last button stands at 2160, with another 90 above it.
    EXPECT_NEAR(scroll->getInnerContainerSize().height, 90.0f * kLevels + 90.0f, kTolerance);
    EXPECT_NEAR(scroll->getScrollOffset(), 0.0f, kTolerance);
    EXPECT_NEAR(app_test::worldPosition(levelButton(0)).y, 90.0f, kTolerance);
    mv::Node* back = find("menu/back");
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->getPositionX(), 45.0f, kTolerance);
    EXPECT_NEAR(back->getPositionY(), 755.0f, kTolerance);
}

TEST_F(LevelMenuTest, OpenLevelStartsItsLessonAndLockedOneDoesNothing) {
    tap(levelButton(kLockedWithStars));
    tap(levelButton(7));
    // Checked before the open level is tapped, so that a visit caused by a locked one is not
    // mistaken for it.
    EXPECT_TRUE(visits_.empty()) << lastVisit();
    tap(levelButton(3));
    EXPECT_EQ(visits_, std::vector<std::string>{"lesson 1 3"});
}

TEST_F(LevelMenuTest, BackButtonAndBackKeyLeadToTheMainMenu) {
    tap(find("menu/back"));
    driver().releaseKey(mv::Key::Back);
    EXPECT_EQ(visits_, (std::vector<std::string>{"main", "main"}));
}

TEST_F(LevelMenuTest, DragScrollsInsteadOfStartingALesson) {
    mv::Point start = app_test::worldPosition(levelButton(3));
    driver().touchDown(start);
    // Ten moves of 20 units with a frame after each make a gradual drag of 200 units. It begins on
    // an open level, where a plain tap would start a lesson.
    for (int i = 1; i <= 10; ++i) {
        driver().touchMove(start + mv::Point(0.0f, -20.0f * static_cast<float>(i)));
        driver().step();
    }
    driver().touchUp(start + mv::Point(0.0f, -200.0f));
    // Time for a late reaction to the release to appear before the visits are checked.
    driver().advance(2.0f);
    EXPECT_TRUE(visits_.empty()) << lastVisit();
}

// Each block has its own time of day: morning, noon, evening.
class LevelMenuTimeTest : public SceneTest {};

TEST_F(LevelMenuTimeTest, EachBlockHasItsTimeOfDay) {
    startDriver();
    struct Case {
        int block;
        int hour;
        int minute;
    };
    const Case cases[] = {{0, 6, 20}, {1, 12, 0}, {2, 17, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.block));
        driver().show(LevelMenu::createScene(c.block));
        // Looked up again for each block, because each pass shows a newly created menu.
        DynamicBackground* background = static_cast<LevelMenu*>(find("menu"))->getBackground();
        EXPECT_EQ(background->getHour(), c.hour);
        EXPECT_EQ(background->getMinute(), c.minute);
        // The horizon stands 180 up, or lower on a screen too short to show the tree above the list.
        EXPECT_NEAR(background->getHorizonPoint().x, 240.0f, kTolerance);
        EXPECT_NEAR(background->getHorizonPoint().y, 180.0f, kTolerance);
    }
}

// The top row: the back button in one corner, and in the other the block's picture from its main-menu
// cloud, larger, in front of the list and clear of the path of levels wherever it scrolls.
TEST_F(LevelMenuTimeTest, TopRowShowsTheBlocksPictureAcrossFromTheBackButton) {
    startDriver();
    for (int block = 0; block < 3; ++block) {
        SCOPED_TRACE("block " + std::to_string(block));
        DataHolder::getInstance()->setBlockLocked(block, false);
        driver().show(LevelMenu::createScene(block));
        auto* menu = static_cast<LevelMenu*>(find("menu"));
        auto* picture = static_cast<mv::Sprite*>(find("menu/picture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture(), mv::TextureCache::instance().get(MenuPictures::ofBlock(block)));
        EXPECT_GE(picture->getLocalZOrder(), menu->getScrollView()->getLocalZOrder());
        const mv::Point centre = app_test::worldPosition(picture);
        // Half the width as drawn, scale included, so that centre plus or minus `half` gives the
        // picture's edges.
        const float half = picture->getContentSize().width * picture->getScale() / 2.0f;
        EXPECT_GE(2.0f * half, 60.0f);
        EXPECT_NEAR(centre.y, app_test::worldPosition(find("menu/back")).y, kTolerance);
        EXPECT_LE(centre.x + half, 480.0f);
        // The path swings out at most to a button's stars (40 beside it, 15 across).
        for (int level = 0; level < 4; ++level) {
            // Four levels cover one full period of the path. Its rightmost button, at 320, needs
            // the picture's left edge beyond 320 + 40 + 15 = 375.
            EXPECT_LT(LevelMenu::levelPosition(level, 480.0f).x + 40.0f + 15.0f, centre.x - half) << level;
        }
    }
}

}  // namespace

// Rendered for real: a locked button's lock hides its number whole, while an open one shows it.
class LevelMenuPixelTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The height must stay equal to the 800 that numberPixels uses to flip y.
        startDriver(800, mv::RendererKind::Gles);
        DataHolder::getInstance()->setBlockLocked(kBlock, false);
        DataHolder::getInstance()->setLocked(kBlock, 0, false);
        driver().show(LevelMenu::createScene(kBlock));
    }

    // The pixels of the button's disc that its number changes: drawn once with it and once without.
    int numberPixels(int level) {
        auto* menu = static_cast<LevelMenu*>(find("menu"));
        auto* button = static_cast<mv::Button*>(
            menu->getScrollView()->getInnerContainer()->getChildByName("b_" + std::to_string(level)));
        const mv::Point centre = test_support::worldPosition(button);
        // Each change of visibility needs a frame before the screenshot; this one also draws a
        // label that an earlier call turned back on.
        driver().step();
        const mv::Image with = driver().screenshot();
        button->getTitleLabel()->setVisible(false);
        driver().step();
        const mv::Image without = driver().screenshot();
        button->getTitleLabel()->setVisible(true);
        int changed = 0;
        for (int dy = -40; dy <= 40; ++dy) {
            for (int dx = -40; dx <= 40; ++dx) {
                const int x = static_cast<int>(centre.x) + dx;
                // World y grows upwards and image rows downwards. Nothing clips the square, so the
                // button must be at least 40 units inside the screen: level 7, at y 720, reads
                // rows 40 to 120.
                const int y = 800 - static_cast<int>(centre.y) - dy;
                mv::Color4B a = with.at(x, y);
                mv::Color4B b = without.at(x, y);
                // A difference of 24 or less counts as unchanged.
                changed += rgbDifference(a, b) > 24 ? 1 : 0;
            }
        }
        return changed;
    }
};

TEST_F(LevelMenuPixelTest, LockCoversTheNumberOfALockedLevel) {
    // The open level shows that the measurement does detect a number, which gives the zeros
    // expected below their meaning.
    EXPECT_GT(numberPixels(0), 100) << "an open level shows its number";
    for (int level : {1, 5, 7}) {
        EXPECT_EQ(numberPixels(level), 0) << "level " << level + 1 << " shows a stub of its number";
    }
}
