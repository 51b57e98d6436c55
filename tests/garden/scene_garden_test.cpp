// The garden scene: the pending growth at ten steps a second, the forward button's timing, the sparkles,
// the closing screen, and the pending growth dropped on every way out.
#include <gtest/gtest.h>

#include "engine/Key.h"
#include "engine/Label.h"
#include "garden/DynamicBackground.h"
#include "garden/GrowScene.h"
#include "scene_support.h"
#include "state/DataHolder.h"

namespace {

using scene_test::kTolerance;

// At ten steps a second this takes three seconds to show, and the waits in the tests below are set
// around that.
constexpr int kPending = 30;
// The block and level that the forward button has to open, seen later as the visit "lesson 0 5".
constexpr int kNextBlock = 0;
constexpr int kNextLevel = 5;

class GardenSceneTest : public scene_test::SceneTest {
protected:
    // The growth goes into the store before the scene is created, so that the garden opens with it
    // still to show. With final set, the closing screen is built in place of the one with the
    // forward button.
    void open(bool final) {
        DataHolder::getInstance()->growTree(kPending);
        driver().show(GrowScene::createScene(final, kNextBlock, kNextLevel));
    }
    // The cast is unchecked, so this is for use only while a garden is on screen.
    GrowScene* garden() { return static_cast<GrowScene*>(find("garden")); }
};

// The button waits below the screen at y -50 and may move only once the growth has been shown. The
// checks fall at 1.0, 2.9, 3.2 and 3.45 seconds: during the growth, just before its end, during
// the slide and after it.
TEST_F(GardenSceneTest, GrowthPlaysAtTenStepsASecondThenTheForwardButtonSlidesUp) {
    open(false);
    mv::Node* next = find("garden/next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(find("garden/title")->isVisible());
    EXPECT_NE(find("garden/magic"), nullptr);
    EXPECT_NEAR(next->getPositionY(), -50.0f, kTolerance);

    DynamicBackground* background = garden()->getBackground();
    int startAge = background->getTree()->getAge();
    EXPECT_EQ(startAge, DataHolder::getInstance()->getTreeAge() - kPending);
    EXPECT_EQ(background->getHour() * 60 + background->getMinute(), 12 * 60);

    driver().advance(1.0f);
    EXPECT_NEAR(garden()->getPendingGrowth(), kPending - 10, 1);
    // What has left the pending count must be in the tree, whichever frame the last step fell on:
    // with 20 pending, the tree is 10 older than at the start.
    EXPECT_EQ(background->getTree()->getAge(), startAge + kPending - garden()->getPendingGrowth());
    // Ten minutes of the garden's clock a second.
    EXPECT_NEAR(background->getHour() * 60 + background->getMinute(), 12 * 60 + 10, 1);
    driver().advance(1.9f);
    EXPECT_NEAR(next->getPositionY(), -50.0f, kTolerance) << "moved before the growth was shown";
    EXPECT_GT(garden()->getPendingGrowth(), 0);

    driver().advance(0.3f);
    EXPECT_EQ(garden()->getPendingGrowth(), 0);
    EXPECT_EQ(background->getTree()->getAge(), DataHolder::getInstance()->getTreeAge());
    EXPECT_GT(next->getPositionY(), -50.0f);
    EXPECT_LT(next->getPositionY(), 50.0f);
    driver().advance(0.25f);
    EXPECT_NEAR(next->getPositionX(), 240.0f, kTolerance);
    EXPECT_NEAR(next->getPositionY(), 50.0f, kTolerance);
    // The growth is stored; only leaving drops what the garden had still to show.
    EXPECT_EQ(DataHolder::getInstance()->growedBy(), kPending);
}

// The sparkles outlast the three seconds of growth by a while, hence the long wait. The node is
// looked up again by name because the pointer taken earlier may no longer be valid once it has
// left the scene.
TEST_F(GardenSceneTest, SparklesStopWithTheGrowthAndLeave) {
    open(false);
    driver().advance(0.5f);
    auto* magic = find("garden/magic");
    ASSERT_NE(magic, nullptr);
    driver().advance(12.0f);
    EXPECT_EQ(find("garden/magic"), nullptr);
}

// The title takes the place of the button and the sparkles, but the growth runs at the same pace,
// so 3.2 seconds are again enough for all 30 units.
TEST_F(GardenSceneTest, ClosingScreenShowsTheTitleAndStillGrows) {
    open(true);
    auto* title = static_cast<mv::Label*>(find("garden/title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getString(), "GAME COMPLETED !");
    EXPECT_NEAR(title->getPositionY(), 600.0f, kTolerance);
    EXPECT_FALSE(find("garden/next")->isVisible());
    EXPECT_EQ(find("garden/magic"), nullptr);
    EXPECT_EQ(garden()->getPendingGrowth(), kPending);
    driver().advance(3.2f);
    EXPECT_EQ(garden()->getPendingGrowth(), 0);
    EXPECT_EQ(garden()->getBackground()->getTree()->getAge(), DataHolder::getInstance()->getTreeAge());
}

TEST_F(GardenSceneTest, NoGrowthMeansNoSparklesAndTheButtonAtOnce) {
    driver().show(GrowScene::createScene(false, kNextBlock, kNextLevel));
    EXPECT_EQ(find("garden/magic"), nullptr);
    driver().advance(0.45f);
    EXPECT_NEAR(find("garden/next")->getPositionY(), 50.0f, kTolerance);
}

TEST_F(GardenSceneTest, ForwardOpensTheNextLessonAndDropsThePendingGrowth) {
    open(false);
    // Three seconds of growth and up to 0.45 of slide have to pass first, or the tap would miss
    // the button's resting place.
    driver().advance(3.5f);
    tap(find("garden/next"));
    EXPECT_EQ(visits_, std::vector<std::string>{"lesson 0 5"});
    EXPECT_EQ(DataHolder::getInstance()->growedBy(), 0);
}

// Leaving after one second, with about 20 units not yet shown, still clears the whole pending
// amount. The second half stores new growth and leaves by the key, which acts on its release;
// visits_ keeps the first visit, so "main" is expected twice.
TEST_F(GardenSceneTest, BackButtonAndKeyDropThePendingGrowthAtAnyMoment) {
    open(false);
    driver().advance(1.0f);
    tap(find("garden/back"));
    EXPECT_EQ(visits_, std::vector<std::string>{"main"});
    EXPECT_EQ(DataHolder::getInstance()->growedBy(), 0);

    open(true);
    driver().releaseKey(mv::Key::Back);
    EXPECT_EQ(visits_, (std::vector<std::string>{"main", "main"}));
    EXPECT_EQ(DataHolder::getInstance()->growedBy(), 0);
}

// The finger goes down on the back button but is lifted 200 units away on both axes, which must
// count neither as a press nor as a way out, so the pending growth stays in the store.
TEST_F(GardenSceneTest, CancelledTouchDoesNothing) {
    open(false);
    mv::Point back = scene_test::worldPosition(find("garden/back"));
    driver().touchDown(back);
    driver().touchMove(back + mv::Point(200.0f, -200.0f));
    driver().touchUp(back + mv::Point(200.0f, -200.0f));
    EXPECT_TRUE(visits_.empty());
    EXPECT_EQ(DataHolder::getInstance()->growedBy(), kPending);
}

}  // namespace
