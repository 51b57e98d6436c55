// The main menu: the column for tall, exact and short screens, locks, and where each button leads.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/MainMenu.h"
#include "app/MenuLayout.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "garden/DynamicBackground.h"
#include "state/DataHolder.h"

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

const ColumnCase kColumns[] = {
    {800, 1.0f, {550.0f, 450.0f, 350.0f, 250.0f, 150.0f}},
    {700, 1.0f, {500.0f, 400.0f, 300.0f, 200.0f, 100.0f}},
    {640, 0.88f, {440.0f, 352.0f, 264.0f, 176.0f, 88.0f}},
};
// Listed in the order of the rows, like the texts below. The places do not depend on the height or
// the scale.
const float kRowX[MenuLayout::kRows] = {210.0f, 290.0f, 180.0f, 290.0f, 210.0f};
const char* const kRowTexts[MenuLayout::kRows] = {"FREE PLAY", "HOURS", "MINUTES", "TIME", "STATISTICS"};

class MainMenuTest : public SceneTest {
protected:
    // Makes a new driver as well as a new menu, so changes to the store made before this call are
    // lost. Tests that need their own locks call startDriver and show the menu themselves.
    void open(int height = 800) {
        startDriver(height);
        driver().show(MainMenu::createScene());
    }
    MainMenu* menu() { return static_cast<MainMenu*>(find("menu")); }
    // The index is that of the block, not of the row: b_0 is "HOURS", the second button of the
    // column.
    mv::Button* block(int index) { return static_cast<mv::Button*>(find("menu/b_" + std::to_string(index))); }
    mv::Node* lock(int index) { return find("menu/l_" + std::to_string(index)); }
    // The menu's own children of one kind, in the order they were added.
    template <typename T>
    std::vector<T*> childrenOfKind() {
        std::vector<T*> found;
        for (mv::Node* child : menu()->getChildren()) {
            // Goes through direct children and no deeper, so the titles inside the buttons do not
            // turn up among the labels.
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
        // An ASSERT, because the loop below indexes the list by row.
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(MenuLayout::kRows));
        for (int row = 0; row < MenuLayout::kRows; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_NEAR(buttons[row]->getPositionX(), kRowX[row], kTolerance);
            EXPECT_NEAR(buttons[row]->getPositionY(), c.rows[row], kTolerance);
            EXPECT_NEAR(buttons[row]->getScale(), c.scale, kTolerance);
            EXPECT_EQ(buttons[row]->getTitleLabel()->getString(), kRowTexts[row]);
        }
        for (int b = 0; b < MainMenu::kBlockCount; ++b) {
            // Free play takes row 0, so block b stands in row b + 1; block 2 is "TIME" in row 3.
            // Free play and the journal have no lock.
            EXPECT_EQ(buttons[b + 1], block(b));
            EXPECT_EQ(block(b)->getTag(), b);
            ASSERT_NE(lock(b), nullptr);
            EXPECT_NEAR(lock(b)->getPositionX(), block(b)->getPositionX(), kTolerance);
            EXPECT_NEAR(lock(b)->getPositionY(), block(b)->getPositionY() + 8.0f, kTolerance);
            // Both stand at nearly the same place, so the order decides that the lock is drawn
            // over the button.
            EXPECT_GT(lock(b)->getLocalZOrder(), block(b)->getLocalZOrder());
        }
        std::vector<mv::Label*> labels = childrenOfKind<mv::Label>();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), "Mirvaldex");
        // The title keeps its distance from the top: 700 on a screen 800 high and 540 on one of
        // 640.
        EXPECT_NEAR(labels[0]->getPositionY(), static_cast<float>(c.height) - 100.0f, kTolerance);
        // startDriver builds the new driver before it replaces the old one, so without this line
        // two would be alive at once on the next pass.
        driver_.reset();
    }
}

// The locks come from the initial data, since the data folder holds no saved state yet.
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
    // Each lock is turned the other way on the menu already shown: button and lock must change
    // together, without the scene being built again.
    menu()->setLocked(0, true);
    menu()->setLocked(2, false);
    EXPECT_FALSE(block(0)->isBright());
    EXPECT_TRUE(lock(0)->isVisible());
    EXPECT_TRUE(block(2)->isBright());
    EXPECT_FALSE(lock(2)->isVisible());
}

TEST_F(MainMenuTest, LockedBlocksDoNotReactWhileFreePlayAndJournalDo) {
    startDriver();
    for (int b = 0; b < MainMenu::kBlockCount; ++b) {
        // Block 0 is open in a fresh store, so it has to be locked too, and before the menu is
        // created.
        DataHolder::getInstance()->setBlockLocked(b, true);
    }
    driver().show(MainMenu::createScene());
    for (int b = 0; b < MainMenu::kBlockCount; ++b) {
        tap(block(b));
    }
    EXPECT_TRUE(visits_.empty()) << lastVisit();
    std::vector<mv::Button*> buttons = childrenOfKind<mv::Button>();
    // The buttons are in the order they were added, which is that of the rows: the first is free
    // play and the last the journal.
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
