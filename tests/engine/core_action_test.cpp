// Actions and eases: the easing curves against a table, every action at sample times, and the
// timing of sequences, parallel groups and repeats across frame boundaries.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Ease.h"
#include "engine/EaseCurves.h"
#include "engine/Node.h"
#include "engine_test_support.h"

namespace mv {
namespace {

using engine_test::expectNear;
using engine_test::kTolerance;

// Each row holds a curve, an input and the value worked out by hand, so a changed curve shows up
// as a named row. For power 2, out takes the root, 0.5 to 0.7071, while in squares it, 0.5 to
// 0.25.
TEST(EaseCurves, MatchTheStandardFormulas) {
    struct Case {
        const char* name;
        float (*curve)(float);
        float t;
        float expected;
    };
    // The elastic curve at its end needs exactly 1: the plain decaying sine with period 0.3 still
    // gives about 1.0005 at t = 1, which is outside the 1e-5 allowed below. Values above 1 in the
    // middle are right for this curve, as it swings past its goal.
    const Case cases[] = {
        {"in 2", [](float t) { return ease::in(t, 2.0f); }, 0.5f, 0.25f},
        {"in 3", [](float t) { return ease::in(t, 3.0f); }, 0.5f, 0.125f},
        {"out 2", [](float t) { return ease::out(t, 2.0f); }, 0.5f, 0.70710678f},
        {"out 3", [](float t) { return ease::out(t, 3.0f); }, 0.5f, 0.79370053f},
        {"in-out 2 first half", [](float t) { return ease::inOut(t, 2.0f); }, 0.25f, 0.125f},
        {"in-out 2 middle", [](float t) { return ease::inOut(t, 2.0f); }, 0.5f, 0.5f},
        {"in-out 2 second half", [](float t) { return ease::inOut(t, 2.0f); }, 0.75f, 0.875f},
        {"in-out 4", [](float t) { return ease::inOut(t, 4.0f); }, 0.25f, 0.03125f},
        {"elastic 0.3 overshoot", [](float t) { return ease::elasticOut(t, 0.3f); }, 0.1f, 1.25f},
        {"elastic 0.3 back", [](float t) { return ease::elasticOut(t, 0.3f); }, 0.25f, 0.91161165f},
        {"elastic 0.3 settling", [](float t) { return ease::elasticOut(t, 0.3f); }, 0.4f, 1.03125f},
        {"elastic start", [](float t) { return ease::elasticOut(t, 0.3f); }, 0.0f, 0.0f},
        {"elastic end", [](float t) { return ease::elasticOut(t, 0.3f); }, 1.0f, 1.0f},
        {"bounce first arc", ease::bounceOut, 0.2f, 0.3025f},
        {"bounce second arc", ease::bounceOut, 0.5f, 0.765625f},
        {"bounce third arc", ease::bounceOut, 0.8f, 0.94f},
        {"bounce last arc", ease::bounceOut, 0.95f, 0.98453125f},
        {"bounce end", ease::bounceOut, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name;
    }
}

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override { node_ = Node::create(); }
    // Runs `action` on the node directly, `steps` steps of `dt`.
    void run(Action* action, int steps, float dt) {
        // The fixture keeps a reference, so a test may go on stepping the action through its own
        // pointer after run returns. A later run replaces the reference, so the earlier action
        // must not be used after that.
        held_ = action;
        action->startWithTarget(node_);
        for (int i = 0; i < steps; ++i) {
            action->step(dt);
        }
    }
    Ref<Node> node_;
    Ref<Action> held_;
};

TEST_F(ActionTest, EachActionAtSampleTimes) {
    struct Case {
        const char* name;
        // A factory rather than a finished action, so each action is built only when its own case
        // runs.
        std::function<IntervalAction*()> make;
        std::function<void(Node&)> prepare;
        int frames;  // of 1/60 s
        std::function<float(const Node&)> read;
        float expected;
    };
    auto x = [](const Node& n) { return n.getPositionX(); };
    auto y = [](const Node& n) { return n.getPositionY(); };
    auto none = [](Node&) {};
    // Expected values follow from frames / 60 / duration. Move by a third: 10 frames are 1/6 s of
    // 0.5 s, so 30 units give 10. Turning from 350 to 10 goes 20 degrees up, so halfway reads 360,
    // yet the end must read 10 and not 370. Fading in for a quarter gives 255 * 0.25 = 63.75,
    // which has to read as 64, so opacity is rounded and not cut off.
    const Case cases[] = {
        {"move to, half",
         [] {
             return MoveTo::create(1.0f, {60.0f, 120.0f});
         },
         none, 30, y, 60.0f},
        {"move to, end",
         [] {
             return MoveTo::create(1.0f, {60.0f, 120.0f});
         },
         none, 60, x, 60.0f},
        {"move to, from elsewhere",
         [] {
             return MoveTo::create(1.0f, {60.0f, 0.0f});
         },
         [](Node& n) { n.setPosition(100.0f, 0.0f); }, 30, x, 80.0f},
        {"move by, a third",
         [] {
             return MoveBy::create(0.5f, {30.0f, 0.0f});
         },
         none, 10, x, 10.0f},
        {"scale to, half", [] { return ScaleTo::create(1.0f, 3.0f); }, none, 30,
         [](const Node& n) { return n.getScale(); }, 2.0f},
        {"scale to x only", [] { return ScaleTo::create(1.0f, 2.0f, 1.0f); }, none, 60,
         [](const Node& n) { return n.getScaleX(); }, 2.0f},
        {"turn to, half", [] { return RotateTo::create(1.0f, 90.0f); }, none, 30,
         [](const Node& n) { return n.getRotation(); }, 45.0f},
        {"turn to, the short way over 360", [] { return RotateTo::create(1.0f, 10.0f); },
         [](Node& n) { n.setRotation(350.0f); }, 30, [](const Node& n) { return n.getRotation(); }, 360.0f},
        {"turn to, ending on the angle", [] { return RotateTo::create(1.0f, 10.0f); },
         [](Node& n) { n.setRotation(350.0f); }, 60, [](const Node& n) { return n.getRotation(); }, 10.0f},
        {"fade out, a third", [] { return FadeOut::create(1.0f); }, none, 20,
         [](const Node& n) { return float(n.getOpacity()); }, 170.0f},
        {"fade in, a quarter", [] { return FadeIn::create(1.0f); }, [](Node& n) { n.setOpacity(0); }, 15,
         [](const Node& n) { return float(n.getOpacity()); }, 64.0f},
        {"elastic out move, overshoot",
         [] {
             return easeElasticOut(MoveTo::create(1.0f, {100.0f, 0.0f}), 0.3f);
         },
         none, 6, x, 125.0f},
        {"bounce out move, end",
         [] {
             return easeBounceOut(MoveBy::create(0.8f, {0.0f, -50.0f}));
         },
         none, 48, y, -50.0f},
        {"ease in-out 4, middle",
         [] {
             return easeInOut(MoveTo::create(1.5f, {100.0f, 0.0f}), 4.0f);
         },
         none, 45, x, 50.0f},
    };
    for (const Case& c : cases) {
        // A new node for each case, or the position, turn and opacity left by one case would
        // become the starting point of the next.
        node_ = Node::create();
        // Must come before run: the actions measure from the state the node has when they start,
        // as in the move from 100 to 60 that reads 80 halfway.
        c.prepare(*node_);
        run(c.make(), c.frames, 1.0f / 60.0f);
        EXPECT_NEAR(c.read(*node_), c.expected, 0.01f) << c.name;
    }
}

TEST_F(ActionTest, WaitEndsOnTimeAndCallFuncCallsOnce) {
    int calls = 0;
    auto* sequence = Sequence::create({Wait::create(0.5f), CallFunc::create([&calls] { ++calls; })});
    // 29 frames make 0.483 s, just short of the wait. The 30th reaches 0.5 s, and the call, which
    // takes no time, has to happen in that same step.
    run(sequence, 29, 1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sequence->isDone());
    sequence->step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(ActionTest, TweenHandsOnItsProgressEasedWhenWrappedAndEndsOnOne) {
    std::vector<float> seen;
    run(Tween::create(1.0f, [&seen](float progress) { seen.push_back(progress); }), 30, 1.0f / 60.0f);
    // One call for each step and none from starting the action.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(seen.back(), 0.5f, kTolerance);

    seen.clear();
    auto* eased = easeInOut(Tween::create(1.0f, [&seen](float progress) { seen.push_back(progress); }), 2.0f);
    run(eased, 15, 1.0f / 60.0f);
    // 15 frames are a quarter of the way, and in-out with power 2 turns 0.25 into 0.125.
    EXPECT_NEAR(seen.back(), 0.125f, 1e-4f);
    // These steps run 15 frames past the end on purpose; the last progress handed on must still be
    // 1 and not beyond.
    for (int i = 0; i < 60; ++i) {
        eased->step(1.0f / 60.0f);
    }
    EXPECT_TRUE(eased->isDone());
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(ActionTest, SequenceCarriesOvershootIntoTheNextAction) {
    std::vector<Point> atCall;
    auto* sequence = Sequence::create({MoveBy::create(0.1f, {10.0f, 0.0f}),
                                       CallFunc::create([&] { atCall.push_back(node_->getPosition()); }),
                                       MoveBy::create(0.1f, {0.0f, 10.0f})});
    // One long step crosses the boundary: 0.1 s finishes the first move and the remaining 0.05 s
    // takes the second halfway, to y = 5. The callback between them must see the node at (10, 0),
    // before the second move touches it.
    run(sequence, 1, 0.15f);
    expectNear(node_->getPosition(), {10.0f, 5.0f});
    ASSERT_EQ(atCall.size(), 1u);
    expectNear(atCall[0], {10.0f, 0.0f});
    // The total is now 0.25 s against a length of 0.2 s; the surplus neither moves the node
    // further nor calls the callback again.
    sequence->step(0.1f);
    expectNear(node_->getPosition(), {10.0f, 10.0f});
    EXPECT_TRUE(sequence->isDone());
    EXPECT_EQ(atCall.size(), 1u);
}

TEST_F(ActionTest, SequenceStartsItsNextActionAtZeroWithinTheEndTolerance) {
    // The first child ends within the tolerance, so the eased move starts a hair before its time.
    auto* sequence =
        Sequence::create({Wait::create(0.5f), easeOut(MoveBy::create(1.0f, {0.0f, 10.0f}), 2.0f)});
    sequence->startWithTarget(node_);
    // update takes progress from 0 to 1, not seconds, so this lands 5 microseconds before the 0.5
    // s boundary of a 1.5 s sequence. Without holding the second action's time at zero, the ease
    // would take the root of a negative number and the position would become NaN.
    sequence->update(static_cast<float>((0.5 - 5e-6) / 1.5));
    EXPECT_TRUE(std::isfinite(node_->getPosition().y));
    expectNear(node_->getPosition(), {0.0f, 0.0f});
}

TEST_F(ActionTest, ParallelLastsAsLongAsItsLongestAction) {
    auto* group =
        Parallel::create({MoveBy::create(0.2f, {20.0f, 0.0f}), MoveBy::create(0.1f, {0.0f, 10.0f})});
    EXPECT_FLOAT_EQ(group->getDuration(), 0.2f);
    run(group, 1, 0.05f);
    expectNear(node_->getPosition(), {5.0f, 5.0f});
    // At 0.15 s the shorter move is already over and must hold its 10 units while the longer one
    // goes on to 15.
    group->step(0.1f);
    expectNear(node_->getPosition(), {15.0f, 10.0f});
    EXPECT_FALSE(group->isDone());
    group->step(0.05f);
    expectNear(node_->getPosition(), {20.0f, 10.0f});
    EXPECT_TRUE(group->isDone());
}

TEST_F(ActionTest, RepeatRestartsItsActionAndCarriesTime) {
    int calls = 0;
    auto* repeat = Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {10.0f, 0.0f}), CallFunc::create([&calls] { ++calls; })}), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.3f);
    // 0.25 s is two full rounds and half of the third: 10 + 10 + 5 units and two calls. Each round
    // moves on from where the last one left the node.
    run(repeat, 1, 0.25f);
    EXPECT_NEAR(node_->getPositionX(), 25.0f, kTolerance);
    EXPECT_EQ(calls, 2);
    // This passes the end by 0.05 s, and no fourth round may start.
    repeat->step(0.1f);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, kTolerance);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(repeat->isDone());
}

TEST_F(ActionTest, RepeatForeverNeverEndsAndLosesNoTime) {
    int calls = 0;
    auto* forever = RepeatForever::create(
        Sequence::create({Wait::create(0.1f), CallFunc::create([&calls] { ++calls; })}));
    // Calls fall at 0.1, 0.2 and 0.3 s, all inside one step. The 0.05 s left over counts towards
    // the fourth, so the next 0.05 s is enough to bring it.
    run(forever, 1, 0.35f);
    EXPECT_EQ(calls, 3);
    forever->step(0.05f);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(forever->isDone());
}

TEST_F(ActionTest, EasedSequenceOfRelativeMovesAddsUpToItsGoal) {
    // The flying star: three legs of a vertical and a horizontal move together, all eased in.
    const float d = 30.0f;
    // Both moves of a leg change the same node at once, which works only because each is relative
    // and adds its own share.
    auto leg = [](float duration, Point vertical, IntervalAction* horizontal) {
        return Parallel::create({MoveBy::create(duration, vertical), horizontal});
    };
    // The outer ease bends time for the whole path, so legs change at uneven moments: the first
    // ends when t cubed reaches 0.25, about frame 57 of 90. The goal is unaffected: x is 40 - 40 +
    // 40 = 40 and y is 25 + 50 + 25 = 100.
    auto* path =
        easeIn(Sequence::create(
                   {leg(0.375f, {0.0f, 25.0f}, easeOut(MoveBy::create(0.375f, {d + 10.0f, 0.0f}), 3.0f)),
                    leg(0.75f, {0.0f, 50.0f}, easeInOut(MoveBy::create(0.75f, {-2 * d + 20.0f, 0.0f}), 3.0f)),
                    leg(0.375f, {0.0f, 25.0f}, easeIn(MoveBy::create(0.375f, {d + 10.0f, 0.0f}), 3.0f))}),
               3.0f);
    EXPECT_FLOAT_EQ(path->getDuration(), 1.5f);
    run(path, 89, 1.0f / 60.0f);
    EXPECT_FALSE(path->isDone());
    path->step(1.0f / 60.0f);
    EXPECT_TRUE(path->isDone());
    expectNear(node_->getPosition(), {40.0f, 100.0f});
}

// Unlike the tests above, these hand actions to a node with runAction and let the driver's frames
// step them, so starting, stopping and removal are covered too.
class ManagedActionTest : public engine_test::RecordingSceneTest {};

TEST_F(ManagedActionTest, MovesByRunningTogetherOnOneNodeAddUp) {
    Node* node = Node::create();
    scene_->addChild(node);
    node->runAction(MoveBy::create(0.5f, {30.0f, 0.0f}));
    node->runAction(MoveBy::create(0.5f, {0.0f, -60.0f}));
    driver_.advance(0.5f);
    expectNear(node->getPosition(), {30.0f, -60.0f});
    // Finished actions must leave the node's list in the frame that ends them.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ManagedActionTest, AnActionStartsWhenItsNodeEntersTheScene) {
    // Held by a Ref because no parent owns the node during the frames it spends outside the scene.
    Ref<Node> node = Node::create();
    node->runAction(MoveTo::create(0.5f, {100.0f, 0.0f}));
    node->setPosition(50.0f, 0.0f);  // set after runAction, before entering: the start point
    driver_.step(10);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    scene_->addChild(node);
    // 15 frames are half of 0.5 s, so the node is midway between 50 and 100. Had the ten earlier
    // frames counted, it would be further on.
    driver_.step(15);
    EXPECT_NEAR(node->getPositionX(), 75.0f, 0.01f);
}

TEST_F(ManagedActionTest, StopByTagAndStopAll) {
    Node* node = Node::create();
    scene_->addChild(node);
    Action* tagged = MoveBy::create(1.0f, {60.0f, 0.0f});
    tagged->setTag(3);
    node->runAction(tagged);
    node->runAction(RotateBy::create(1.0f, 60.0f));
    EXPECT_EQ(node->getActionByTag(3), tagged);
    driver_.step(30);
    // Only the tagged move stops, keeping the 30 units it made in half its time; the turn beside
    // it runs on to its full 60 degrees.
    node->stopActionByTag(3);
    driver_.step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    EXPECT_NEAR(node->getRotation(), 60.0f, 0.01f);
    node->runAction(RotateBy::create(1.0f, 60.0f));
    // The second turn is stopped before any frame has run, so it must leave the rotation at 60.
    node->stopAllActions();
    driver_.step(30);
    EXPECT_NEAR(node->getRotation(), 60.0f, 0.01f);
}

TEST_F(ManagedActionTest, ActionsRunOnTheFrameClock) {
    Node* node = Node::create();
    scene_->addChild(node);
    int calls = 0;
    node->runAction(Sequence::create({Wait::create(0.25f), CallFunc::create([&calls] { ++calls; })}));
    // 14 frames are 0.233 s, and the 15th completes the 0.25 s wait.
    driver_.step(14);
    EXPECT_EQ(calls, 0);
    driver_.step(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace mv
