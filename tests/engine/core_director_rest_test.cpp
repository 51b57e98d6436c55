// The loop on the real clock: a frame is drawn only when it shows something new, and a scene where
// nothing moves rests, running only a few frames a second, until an action, a touch that a node took,
// an animating node or a change wakes it. Steps here come one frame interval apart (no platform, a simulated
// clock).
#include <gtest/gtest.h>

#include "engine/BasicActions.h"
#include "engine/CountingRenderer.h"
#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "engine_test_support.h"

namespace mv {
namespace {

// Turns its sprite once the clock it keeps passes a moment: what an update may start at rest.
class TimedTurn : public Node {
public:
    static TimedTurn* create(Node* turned, float at) {
        auto* node = new TimedTurn();
        node->turned_ = turned;
        node->at_ = at;
        node->scheduleUpdate();
        return adopt(node, node->init());
    }
    void update(float dt) override {
        elapsed_ += dt;
        if (elapsed_ >= at_ && turned_->getRotation() == 0.0f) {
            turned_->setRotation(90.0f);
        }
    }

private:
    Node* turned_ = nullptr;
    float at_ = 0.0f;
    float elapsed_ = 0.0f;
};

class DirectorRestTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        ASSERT_TRUE(driver_.ok());
        scene_ = Scene::create();
        sprite_ = Sprite::create(engine_test::solidImage("rest", 8, 8, {0, 128, 255, 255}));
        sprite_->setPosition(100.0f, 100.0f);
        scene_->addChild(sprite_);
        driver_.show(scene_);
    }

    struct Seen {
        std::uint64_t drawn;
        std::uint64_t frames;
    };
    // Steps the loop for `seconds` and tells how many frames it drew and how many it ran.
    Seen loopFor(double seconds) {
        Director& director = driver_.director();
        const std::uint64_t drawn = renderer().framesRendered();
        const std::uint64_t frames = director.getFrameCount();
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            (void)director.step();
        }
        return {renderer().framesRendered() - drawn, director.getFrameCount() - frames};
    }
    CountingRenderer& renderer() { return *static_cast<CountingRenderer*>(driver_.director().getRenderer()); }

    HeadlessDriver driver_{{RendererKind::Counting, 480, 800, 0.0}};
    Scene* scene_ = nullptr;
    Sprite* sprite_ = nullptr;
};

TEST_F(DirectorRestTest, AStillSceneDrawsNothingAndRunsFourFramesASecond) {
    (void)loopFor(1.0);
    EXPECT_TRUE(driver_.director().isResting());
    const Seen still = loopFor(2.0);
    EXPECT_EQ(still.drawn, 0u);
    EXPECT_LE(still.frames, 9u);
    EXPECT_GE(still.frames, 7u);
}

TEST_F(DirectorRestTest, ActionsAndTouchesKeepEveryFrameAndOnlyChangesAreDrawn) {
    (void)loopFor(1.0);
    // A wait shows nothing new, yet ends on time: its frames run, undrawn.
    sprite_->runAction(Wait::create(1.0f));
    const Seen waiting = loopFor(0.5);
    EXPECT_EQ(waiting.frames, 30u);
    EXPECT_EQ(waiting.drawn, 0u);
    EXPECT_FALSE(driver_.director().isResting());

    sprite_->runAction(MoveBy::create(0.5f, {50.0f, 0.0f}));
    const Seen moving = loopFor(0.5);
    EXPECT_EQ(moving.frames, 30u);
    EXPECT_GE(moving.drawn, 29u);

    (void)loopFor(2.0);
    ASSERT_TRUE(driver_.director().isResting());
    auto* listener = TouchListener::create();
    listener->onBegan = [this](const Touch& touch) {
        return sprite_->getBoundingBox().contains(touch.getLocation());
    };
    sprite_->addTouchListener(listener);
    driver_.touchDown({10.0f, 10.0f}, 1);  // a palm on nothing changes nothing and keeps nothing going
    EXPECT_TRUE(driver_.director().isResting());
    driver_.touchDown(sprite_->getPosition(), 2);
    EXPECT_FALSE(driver_.director().isResting());
    EXPECT_EQ(loopFor(0.5).frames, 30u);
    driver_.touchUp(sprite_->getPosition(), 2);
    driver_.touchUp({10.0f, 10.0f}, 1);
}

TEST_F(DirectorRestTest, AnUpdateThatChangesTheSceneAtRestIsDrawnAtTheNextRestingFrame) {
    scene_->addChild(TimedTurn::create(sprite_, 2.0f));
    const Seen before = loopFor(1.9);
    EXPECT_EQ(sprite_->getRotation(), 0.0f);
    EXPECT_LT(before.drawn, 5u);
    const Seen after = loopFor(0.5);
    EXPECT_EQ(sprite_->getRotation(), 90.0f);
    EXPECT_EQ(after.drawn, 1u);
}

TEST_F(DirectorRestTest, RedrawingEveryFrameNeverRests) {
    driver_.director().setRedrawEveryFrame(true);
    const Seen redrawn = loopFor(1.0);
    driver_.director().setRedrawEveryFrame(false);
    EXPECT_EQ(redrawn.drawn, 60u);
    EXPECT_EQ(redrawn.frames, 60u);
}

// What headless tests and the picture tools rely on: a fixed frame time draws every frame.
TEST(DirectorRestFixedTime, AFixedFrameTimeDrawsEveryFrame) {
    setLogQuiet(true);
    HeadlessDriver driver({RendererKind::Counting});
    ASSERT_TRUE(driver.ok());
    driver.show(Scene::create());
    auto& counting = *static_cast<CountingRenderer*>(driver.director().getRenderer());
    const std::uint64_t drawn = counting.framesRendered();
    for (int i = 0; i < 120; ++i) {
        (void)driver.director().step();
    }
    EXPECT_EQ(counting.framesRendered() - drawn, 120u);
    EXPECT_FALSE(driver.director().isResting());
}

}  // namespace
}  // namespace mv
