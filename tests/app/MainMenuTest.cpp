// The main menu: the column for tall, exact and short screens, the pictures beside the words, locks,
// and where each button leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "AppTestSupport.h"
#include "app/MainMenu.h"
#include "app/MenuLayout.h"
#include "app/MenuPictures.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "garden/DynamicBackground.h"
#include "state/DataHolder.h"
#include "state/Languages.h"
#include "support/RgbDifference.h"

namespace {

using app_test::kTolerance;
using app_test::SceneTest;

// The rows run from top to bottom and lie 100 times the scale apart: at height 640 the scale is
// 0.88, so the step is 88 and the top row stands at 5 * 88 = 440.
struct ColumnCase {
    int height;
    float scale;
    float rows[MenuLayout::kRows];
};

// Rows 112 apart (a cloud and 12 units of sky) where the column's 548 fit; on shorter screens the sky
// between the clouds goes first (720), then the column shrinks (640).
const ColumnCase kColumns[] = {
    {800, 1.0f, {574.0f, 462.0f, 350.0f, 238.0f, 126.0f}},
    {748, 1.0f, {548.0f, 436.0f, 324.0f, 212.0f, 100.0f}},
    {720, 1.0f, {520.0f, 415.0f, 310.0f, 205.0f, 100.0f}},
    {640, 0.88f, {440.0f, 352.0f, 264.0f, 176.0f, 88.0f}},
};
const float kRowX[MenuLayout::kRows] = {210.0f, 290.0f, 180.0f, 290.0f, 210.0f};
const char* const kRowTexts[MenuLayout::kRows] = {"FREE PLAY", "HOURS", "MINUTES", "TIME", "STATISTICS"};
// The cloud image's size: each button's touch area, whatever its picture and word.
constexpr mv::Size kCloudSize{240.0f, 100.0f};
// 32 CSS pixels on a phone 360 pixels wide, which the 480 units of the game's width fill.
constexpr float kLeastPictureSide = 32.0f * 480.0f / 360.0f;

mv::Sprite* pictureOf(const mv::Button* cloud) {
    return static_cast<mv::Sprite*>(cloud->getChildByName("picture"));
}

class MainMenuTest : public SceneTest {
protected:
    void open(int height = 800, mv::RendererKind renderer = mv::RendererKind::Recording) {
        startDriver(height, renderer);
        driver().show(MainMenu::createScene());
    }
    MainMenu* menu() { return static_cast<MainMenu*>(find("menu")); }
    mv::Button* block(int index) { return static_cast<mv::Button*>(find("menu/b_" + std::to_string(index))); }
    mv::Node* lock(int index) { return find("menu/l_" + std::to_string(index)); }
    // The menu's own children of one kind, in the order they were added.
    template <typename T>
    std::vector<T*> childrenOfKind() {
        std::vector<T*> found;
        for (mv::Node* child : menu()->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
};

TEST_F(MainMenuTest, ColumnFitsTheVisibleHeight) {
    for (const ColumnCase& c : kColumns) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        open(c.height);
        std::vector<mv::Button*> buttons = childrenOfKind<mv::Button>();
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(MenuLayout::kRows));
        for (int row = 0; row < MenuLayout::kRows; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_NEAR(buttons[row]->getPositionX(), kRowX[row], kTolerance);
            EXPECT_NEAR(buttons[row]->getPositionY(), c.rows[row], kTolerance);
            EXPECT_NEAR(buttons[row]->getScale(), c.scale, kTolerance);
            EXPECT_EQ(buttons[row]->getTitleLabel()->getString(), kRowTexts[row]);
        }
        for (int b = 0; b < kBlockCount; ++b) {
            EXPECT_EQ(buttons[b + 1], block(b));
            EXPECT_EQ(block(b)->getTag(), b);
            ASSERT_NE(lock(b), nullptr);
            EXPECT_NEAR(lock(b)->getPositionX(), block(b)->getPositionX(), kTolerance);
            EXPECT_NEAR(lock(b)->getPositionY(), block(b)->getPositionY() + 8.0f, kTolerance);
            EXPECT_GT(lock(b)->getLocalZOrder(), block(b)->getLocalZOrder());
        }
        std::vector<mv::Label*> labels = childrenOfKind<mv::Label>();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), "Mirvaldex");
        EXPECT_NEAR(labels[0]->getPositionY(), static_cast<float>(c.height) - 100.0f, kTolerance);
        driver_.reset();
    }
}

// In every language each cloud carries its row's picture at its left end and its word beside it, inside
// the cloud; the cloud, and with it the touch area, keeps the cloud image's whole size.
TEST_F(MainMenuTest, EachCloudShowsItsPictureBesideItsWordInEveryLanguage) {
    for (const LanguageRow& language : languageTable()) {
        SCOPED_TRACE(language.code);
        startDriver();
        DataHolder::getInstance()->initStrings(language.code);
        driver().show(MainMenu::createScene());
        std::vector<mv::Button*> buttons = childrenOfKind<mv::Button>();
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(MenuLayout::kRows));
        for (int row = 0; row < MenuLayout::kRows; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const mv::Button* cloud = buttons[row];
            EXPECT_EQ(cloud->getContentSize(), kCloudSize);
            const mv::Sprite* picture = pictureOf(cloud);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getTexture()->isPlaceholder(), false);
            const float pictureLeft = picture->getPositionX() - picture->getContentSize().width / 2.0f;
            const float pictureRight = picture->getPositionX() + picture->getContentSize().width / 2.0f;
            EXPECT_GE(pictureLeft, 0.0f) << "part of the picture lies outside the touch area";
            EXPECT_NEAR(picture->getPositionY(), 50.0f, kTolerance);

            const mv::Label* word = cloud->getTitleLabel();
            const float half = word->getContentSize().width * word->getScale() / 2.0f;
            EXPECT_GT(word->getPositionX() - half, pictureRight) << word->getString();
            EXPECT_LE(word->getPositionX() + half, 230.0f) << word->getString() << " runs off its cloud";
            EXPECT_NEAR(word->getPositionY(), 50.0f, kTolerance);
            EXPECT_GE(36.0f * word->getScale(), 28.0f) << word->getString() << " drawn too small";
        }
        driver_.reset();
    }
}

// A word stays where its cloud centres it unless the picture is in the way; then it moves right just
// enough, and only a word wider than the whole room beside the picture is drawn smaller.
TEST(MenuLayoutTest, WordGoesBesideThePicture) {
    struct Case {
        float width;
        float x;
        float scale;
    };
    const Case cases[] = {
        {90.0f, 120.0f, 1.0f},              // clear of the picture at the middle
        {126.0f, 120.0f, 1.0f},             // just clear
        {150.0f, 132.0f, 1.0f},             // moved right to clear it
        {173.0f, 143.5f, 1.0f},             // fills the room
        {208.0f, 143.5f, 173.0f / 208.0f},  // too wide: fitted to the room
    };
    for (const Case& c : cases) {
        MenuLayout::WordPlace place = MenuLayout::wordBesidePicture(c.width);
        EXPECT_NEAR(place.x, c.x, kTolerance) << c.width;
        EXPECT_NEAR(place.scale, c.scale, kTolerance) << c.width;
    }
}

TEST_F(MainMenuTest, FirstLaunchOpensOnlyTheFirstBlock) {
    open();
    DynamicBackground* background = menu()->getBackground();
    EXPECT_EQ(background->getHour(), 12);
    EXPECT_EQ(background->getMinute(), 0);
    EXPECT_NEAR(background->getHorizonPoint().y, 60.0f, kTolerance);
    EXPECT_LT(background->getLocalZOrder(), block(0)->getLocalZOrder());
    EXPECT_TRUE(block(0)->isBright());
    EXPECT_FALSE(lock(0)->isVisible());
    for (int b : {1, 2}) {
        EXPECT_FALSE(block(b)->isBright()) << b;
        EXPECT_TRUE(lock(b)->isVisible()) << b;
    }
    menu()->setLocked(0, true);
    menu()->setLocked(2, false);
    EXPECT_FALSE(block(0)->isBright());
    EXPECT_TRUE(lock(0)->isVisible());
    EXPECT_TRUE(block(2)->isBright());
    EXPECT_FALSE(lock(2)->isVisible());
    // The pictures follow: the bright image of an open block, another (its grey copy) of a locked one.
    mv::TextureCache& cache = mv::TextureCache::instance();
    EXPECT_EQ(pictureOf(block(2))->getTexture(), cache.get(MenuPictures::ofBlock(2)));
    for (int b : {0, 1}) {
        EXPECT_NE(pictureOf(block(b))->getTexture(), cache.get(MenuPictures::ofBlock(b))) << b;
    }
}

TEST_F(MainMenuTest, LockedBlocksDoNotReactWhileFreePlayAndJournalDo) {
    startDriver();
    for (int b = 0; b < kBlockCount; ++b) {
        DataHolder::getInstance()->setBlockLocked(b, true);
    }
    driver().show(MainMenu::createScene());
    for (int b = 0; b < kBlockCount; ++b) {
        tap(block(b));
    }
    EXPECT_TRUE(visits_.empty()) << lastVisit();
    std::vector<mv::Button*> buttons = childrenOfKind<mv::Button>();
    tap(buttons.front());
    EXPECT_EQ(lastVisit(), "lesson free");
    tap(buttons.back());
    EXPECT_EQ(lastVisit(), "journal");
}

// Block 2 opens while block 1 stays locked, so the blocks do not depend on each other. Both taps
// reach the same menu, because the routes do not change the scene.
TEST_F(MainMenuTest, OpenBlockLeadsToItsLevelMenu) {
    startDriver();
    DataHolder::getInstance()->setBlockLocked(2, false);
    driver().show(MainMenu::createScene());
    tap(block(2));
    tap(block(0));
    EXPECT_EQ(visits_, (std::vector<std::string>{"levels 2", "levels 0"}));
}

// The touch starts at x = 290 on an open block and ends at 470, off the button but still within
// the width of 480. The release decides, not the press.
TEST_F(MainMenuTest, TouchThatLeavesTheButtonDoesNothing) {
    open();
    mv::Point start = app_test::worldPosition(block(0));
    driver().touchDown(start);
    driver().touchMove(start + mv::Point(180.0f, 0.0f));
    driver().touchUp(start + mv::Point(180.0f, 0.0f));
    EXPECT_TRUE(visits_.empty()) << lastVisit();
}

// The key that leads back to this menu from a level menu has nowhere further to go here, so it
// takes the route out of the game.
TEST_F(MainMenuTest, BackKeyEndsTheGame) {
    open();
    driver().releaseKey(mv::Key::Back);
    EXPECT_EQ(visits_, std::vector<std::string>{"end"});
}

}  // namespace

// Rendered for real, on the first launch (only the first block open): every picture shows whole on its
// cloud, in colour where the cloud is open and grey where it is locked, and the lock covers none of it.
// The pictures are at least 32 CSS pixels across on the smallest phone, also under a browser's bars.
class MainMenuPixelTest : public MainMenuTest {
protected:
    // The screen pixels (x, y from the top-left) within `reach` of the node that it changes: drawn
    // once with it and once without.
    std::set<std::pair<int, int>> changedBy(mv::Node* node, int reach = 60) {
        driver().step();
        const mv::Image with = driver().screenshot();
        node->setVisible(false);
        driver().step();
        const mv::Image without = driver().screenshot();
        node->setVisible(true);
        driver().step();
        const mv::Point centre = app_test::worldPosition(node);
        std::set<std::pair<int, int>> changed;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = static_cast<int>(centre.x) + dx;
                const int y = with.height - static_cast<int>(centre.y) - dy;
                if (x >= 0 && y >= 0 && x < with.width && y < with.height &&
                    rgbDifference(with.at(x, y), without.at(x, y)) > 24) {
                    changed.emplace(x, y);
                }
            }
        }
        lastShot_ = with;
        return changed;
    }

    // How many of the pixels have a clear colour in the last screenshot with the node.
    int colourful(const std::set<std::pair<int, int>>& pixels) const {
        int count = 0;
        for (const auto& [x, y] : pixels) {
            const mv::Color4B p = lastShot_.at(x, y);
            count += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40 ? 1 : 0;
        }
        return count;
    }

    static float span(const std::set<std::pair<int, int>>& pixels, bool across) {
        int low = 1 << 20, high = -1;
        for (const auto& [x, y] : pixels) {
            low = std::min(low, across ? x : y);
            high = std::max(high, across ? x : y);
        }
        return static_cast<float>(high - low + 1);
    }

    // Of the picture's image, the pixels at least half opaque, at one screen pixel a design unit.
    static int opaqueArea(const mv::Sprite* picture) {
        const mv::Image& image = picture->getTexture()->image();
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                count += image.at(x, y).a >= 128 ? 1 : 0;
            }
        }
        const float unitsPerPixel = picture->getContentSize().width / static_cast<float>(image.width);
        return static_cast<int>(static_cast<float>(count) * unitsPerPixel * unitsPerPixel);
    }

    mv::Image lastShot_;
};

TEST_F(MainMenuPixelTest, EachPictureShowsOnItsCloudGreyWhenLockedAndBesideTheLock) {
    open(800, mv::RendererKind::Gles);
    std::vector<mv::Button*> buttons = childrenOfKind<mv::Button>();
    for (int row = 0; row < MenuLayout::kRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        mv::Sprite* picture = pictureOf(buttons[row]);
        const int block = row - MenuLayout::kFirstBlockRow;
        const bool locked = block == 1 || block == 2;
        ASSERT_EQ(buttons[row]->isBright(), !locked);
        const auto shown = changedBy(picture);
        // Much of the picture differs from the cloud under it (all but a face as pale as the cloud),
        // and it shows all the way across.
        EXPECT_GT(static_cast<int>(shown.size()), opaqueArea(picture) / (locked ? 3 : 2));
        EXPECT_GE(span(shown, true), 0.9f * picture->getContentSize().width);
        if (locked) {
            EXPECT_LT(colourful(shown), static_cast<int>(shown.size()) / 20)
                << "a locked picture keeps colour";
            const auto covered = changedBy(lock(block));
            const auto hidden = std::count_if(shown.begin(), shown.end(), [&covered](const auto& pixel) {
                return covered.contains(pixel);
            });
            EXPECT_EQ(hidden, 0) << "the lock covers part of the picture";
            menu()->setLocked(block, false);
            const auto bright = changedBy(picture);
            EXPECT_GT(colourful(bright), static_cast<int>(bright.size()) / 3) << "opened, still grey";
        } else {
            EXPECT_GT(colourful(shown), static_cast<int>(shown.size()) / 3) << "an open picture is grey";
        }
    }
}

TEST_F(MainMenuPixelTest, PicturesAreLegibleOnTheSmallestPhone) {
    // Phones of 360 x 740 and 360 x 640 CSS px, and the smaller with a browser's bars leaving 512 of
    // its height, where the column shrinks.
    for (int height : {987, 853, 683}) {
        SCOPED_TRACE("height " + std::to_string(height));
        open(height, mv::RendererKind::Gles);
        for (mv::Button* cloud : childrenOfKind<mv::Button>()) {
            const auto shown = changedBy(pictureOf(cloud));
            const float across = span(shown, true), high = span(shown, false);
            std::printf("picture of \"%s\" at height %d: %.0f x %.0f units, %.1f x %.1f CSS px at 360 wide\n",
                        cloud->getTitleLabel()->getString().c_str(), height, across, high, across * 0.75f,
                        high * 0.75f);
            EXPECT_GE(std::min(across, high), kLeastPictureSide);
        }
        driver_.reset();
    }
}
