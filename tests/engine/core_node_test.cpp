// The scene graph: transforms and coordinate conversion, drawing order, opacity, lookup, removal,
// and the lifetime of nodes.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/AutoreleasePool.h"
#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine_test_support.h"

namespace mv {
namespace {

using engine_test::expectNear;
using engine_test::RecordingSceneTest;

// Builds small node trees and checks them in two ways: by asking nodes for their transform,
// opacity or state, and by stepping the driver and reading what was drawn. sprite() gives nodes
// the names that the recorded draw order reports. The lifetime tests compare the live object count
// around creation, removal and steps, because a step also drains the autorelease pool. Tests that
// detach a node and go on using it hold it in a Ref, since removal drops the parent's reference.
class NodeTest : public RecordingSceneTest {
protected:
    Sprite* sprite(const std::string& name, int z = 0, Node* parent = nullptr) {
        // The image is made once and shared by the sprites of all tests here. It is plain white,
        // so vertex colours show tint and opacity unaltered.
        static const std::string image = engine_test::solidImage("node_white", 20, 20, {255, 255, 255, 255});
        Sprite* s = Sprite::create(image);
        (parent ? parent : scene_)->addChild(s, z, name);
        return s;
    }
};

TEST_F(NodeTest, ConvertsThroughNestedScaledAndRotatedParents) {
    // outer: at (100, 200), scale 2, rotated 90 degrees clockwise; inner: at (10, 0) in outer, scale
    // (1, 3), anchor (0.5, 0.5) of a 20 x 10 content.
    Node* outer = Node::create();
    outer->setPosition(100.0f, 200.0f);
    outer->setScale(2.0f);
    outer->setRotation(90.0f);
    Node* inner = Node::create();
    inner->setContentSize({20.0f, 10.0f});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10.0f, 0.0f);
    inner->setScale(1.0f, 3.0f);
    outer->addChild(inner);
    scene_->addChild(outer);

    struct Case {
        Point local;  // in inner's node space (origin at the content's bottom-left)
        Point world;
    };
    // Clockwise 90 turns +x into -y: outer maps (x, y) to (100 + 2y, 200 - 2x).
    const Case cases[] = {
        {{10.0f, 5.0f}, {100.0f, 180.0f}},  // the anchor sits on inner's position
        {{20.0f, 5.0f}, {100.0f, 160.0f}},  // +10 in x: 20 further down the screen
        {{10.0f, 6.0f}, {106.0f, 180.0f}},  // +1 in y, scaled 3 then 2: 6 to the right
        {{0.0f, 0.0f}, {70.0f, 200.0f}},
    };
    // Each pair is checked in both directions. The last row in full: (0, 0) less the anchor offset
    // (10, 5) is (-10, -5), scaled by (1, 3) it is (-10, -15), moved by (10, 0) it is (0, -15),
    // and outer maps that to (100 - 30, 200).
    for (const Case& c : cases) {
        expectNear(inner->convertToWorldSpace(c.local), c.world, "to world");
        expectNear(inner->convertToNodeSpace(c.world), c.local, "to node");
    }
    // The AR variants count from the anchor point, so their (0, 0) is the (10, 5) of the first
    // row.
    expectNear(inner->convertToWorldSpaceAR({0.0f, 0.0f}), {100.0f, 180.0f}, "anchor-relative");
    expectNear(inner->convertToNodeSpaceAR({100.0f, 180.0f}), {0.0f, 0.0f}, "anchor-relative back");
}

// The kept 2-D matrix equals the general composition, and every setter makes it be worked out anew.
TEST_F(NodeTest, TheLocalTransformFollowsEverySetter) {
    Node* node = Node::create();
    node->setContentSize({40.0f, 20.0f});
    // Reference result, built from the getters with full matrices at each call. It must read the
    // node's current state, as the changes below accumulate.
    const auto composed = [node] {
        Mat4 m = glm::translate(Mat4(1.0f), Vec3(node->getPosition(), node->getPositionZ()));
        // Node rotation is clockwise in degrees, while glm turns counter-clockwise about +z in
        // radians, hence the minus sign.
        m = glm::rotate(m, glm::radians(-node->getRotation()), Vec3(0.0f, 0.0f, 1.0f));
        m = glm::scale(m, Vec3(node->getScaleX(), node->getScaleY(), 1.0f));
        const Size& size = node->getContentSize();
        Point anchor = node->getAnchorPoint();
        // The anchor offset is the last factor and so acts first on a point, in unscaled content
        // units. Placed before the scale, it would not grow with the node.
        return glm::translate(m, Vec3(-anchor.x * size.width, -anchor.y * size.height, 0.0f));
    };
    struct Case {
        const char* name;
        std::function<void(Node&)> change;
    };
    // The changes pile up on one node, so later rows test a setter against a transform that is
    // already rotated and scaled. For example, the anchor (0.5, 0.21) first shifts by (20, 4.2),
    // and the new content size turns that into (5, 18.9).
    const Case cases[] = {
        {"position", [](Node& n) { n.setPosition(30.0f, -12.5f); }},
        {"depth", [](Node& n) { n.setPositionZ(4.0f); }},
        {"rotation", [](Node& n) { n.setRotation(33.0f); }},
        {"scale", [](Node& n) { n.setScale(1.5f); }},
        {"scale x", [](Node& n) { n.setScaleX(-2.0f); }},
        {"scale y", [](Node& n) { n.setScaleY(0.25f); }},
        {"anchor",
         [](Node& n) {
             n.setAnchorPoint({0.5f, 0.21f});
         }},
        {"content size",
         [](Node& n) {
             n.setContentSize({10.0f, 90.0f});
         }},
        {"half turn", [](Node& n) { n.setRotation(-180.0f); }},
    };
    for (const Case& c : cases) {
        (void)node->getNodeToParentTransform();  // kept before the change
        c.change(*node);
        const Mat4& kept = node->getNodeToParentTransform();
        const Mat4 expected = composed();
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                // glm matrices are indexed by column first, then row.
                EXPECT_NEAR(kept[column][row], expected[column][row], 1e-5f) << c.name;
            }
        }
    }
}

TEST_F(NodeTest, BoundingBoxIsInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize({40.0f, 20.0f});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100.0f, 100.0f);
    node->setRotation(90.0f);
    Rect box = node->getBoundingBox();
    // A quarter turn about the centre (100, 100) makes the 40 x 20 node 20 wide and 40 high, so
    // the lower left corner is (100 - 10, 100 - 20).
    expectNear(box.origin, {90.0f, 80.0f});
    EXPECT_NEAR(box.size.width, 20.0f, engine_test::kTolerance);
    EXPECT_NEAR(box.size.height, 40.0f, engine_test::kTolerance);
}

TEST_F(NodeTest, NegativeZDrawsBehindTheParentAndEqualZKeepsOrderOfAddition) {
    Sprite* parent = sprite("parent");
    // front_b is added before front_a with the same z, so the expected order follows addition and
    // not the names. The sibling comes after the parent's whole subtree.
    sprite("front_b", 1, parent);
    sprite("behind", -1, parent);
    sprite("front_a", 1, parent);
    sprite("zero", 0, parent);
    sprite("far_behind", -5, parent);
    sprite("sibling");
    driver_.step();
    EXPECT_EQ(driver_.recording()->drawOrder(),
              (std::vector<std::string>{"far_behind", "behind", "parent", "zero", "front_b", "front_a",
                                        "sibling"}));

    // Raising z from 1 to 2 after a frame was drawn must re-sort the children: front_b now passes
    // front_a.
    parent->getChildByName("front_b")->setLocalZOrder(2);
    driver_.step();
    EXPECT_EQ(driver_.recording()->drawOrder(),
              (std::vector<std::string>{"far_behind", "behind", "parent", "zero", "front_a", "front_b",
                                        "sibling"}));
}

TEST_F(NodeTest, GlobalZComesBeforeSceneOrder) {
    // The local z of all three is 0, so scene order alone would give first, second, third. The
    // second sprite keeps the default global z, which sorts between -1 and 10.
    sprite("first")->setGlobalZOrder(10.0f);
    sprite("second");
    sprite("third")->setGlobalZOrder(-1.0f);
    driver_.step();
    EXPECT_EQ(driver_.recording()->drawOrder(), (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(NodeTest, OpacityCascadesAndTintDoesNot) {
    Sprite* parent = sprite("parent");
    Sprite* child = sprite("child", 0, parent);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    driver_.step();
    // The lines below index both entries, so the count has to hold first. The parent is drawn
    // before its z 0 child.
    ASSERT_EQ(frame().size(), 2u);
    const QuadVertex& parentCorner = frame()[0].quads[0].topLeft;
    const QuadVertex& childCorner = frame()[1].quads[0].topLeft;
    EXPECT_EQ(parentCorner.color, (Color4B{128, 0, 0, 128}));  // premultiplied red at half
    EXPECT_EQ(childCorner.color, (Color4B{64, 64, 64, 64}));   // white at a quarter: no red
}

TEST_F(NodeTest, InvisibleNodesDrawNothingWithTheirChildren) {
    Sprite* parent = sprite("parent");
    sprite("child", 0, parent);
    sprite("other");
    parent->setVisible(false);
    driver_.step();
    EXPECT_EQ(driver_.recording()->drawOrder(), (std::vector<std::string>{"other"}));
    // Only the parent was hidden; the child's answer has to take its ancestors into account.
    EXPECT_FALSE(parent->getChildByName("child")->isVisibleInTree());
}

TEST_F(NodeTest, FindsChildrenByNameTagAndPath) {
    Node* layer = Node::create();
    scene_->addChild(layer, 0, "layer");
    Node* clock = Node::create();
    clock->setTag(7);
    layer->addChild(clock, 3000, "etalon");
    Node* hand = Node::create();
    clock->addChild(hand, 0, "hand");
    EXPECT_EQ(layer->getChildByName("etalon"), clock);
    EXPECT_EQ(layer->getChildByTag(7), clock);
    EXPECT_EQ(layer->getChildByTag(8), nullptr);
    EXPECT_EQ(driver_.find("layer/etalon"), clock);
    EXPECT_EQ(driver_.find("layer/etalon/hand"), hand);
    EXPECT_EQ(driver_.find("etalon"), clock);  // each step searches all descendants
    EXPECT_EQ(driver_.find("layer/missing"), nullptr);
    EXPECT_EQ(hand->getScene(), scene_);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Having a parent is not enough: the child runs once the whole branch hangs from the running
    // scene.
    EXPECT_FALSE(child->isRunning());
    scene_->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Ref<Node> kept = parent;
    parent->removeFromParent(false);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreesActionsAndUpdates) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene_->addChild(parent);
    child->runAction(MoveBy::create(1.0f, {100.0f, 0.0f}));
    child->scheduleUpdate();
    driver_.step();
    // The step above drained the pool, so without this Ref the removal would free the parent and
    // the checks on the child would read a dead object.
    Ref<Node> kept = parent;
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isUpdateScheduled());
    Point before = child->getPosition();
    // Adding the branch back tells stopped from paused: a paused action would resume and move the
    // child during the ten steps.
    scene_->addChild(parent);
    driver_.step(10);
    EXPECT_EQ(child->getPosition(), before);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesActionsUntilReAdded) {
    Node* node = Node::create();
    scene_->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    // Thirty frames of 1/60 s are half of the one-second move, so x reaches 30. The next thirty
    // pass outside the scene and must not count, and the last thirty finish the move at 60.
    driver_.step(30);
    Ref<Node> kept = node;
    node->removeFromParent(false);
    driver_.step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    scene_->addChild(node);
    driver_.step(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 0.01f);
}

// Keeps the dt of each update() call, so a test can check both how many calls came and what frame
// time they carried.
class Ticker : public Node {
public:
    static Ticker* create() { return adopt(new Ticker(), true); }
    void update(float dt) override { times.push_back(dt); }
    std::vector<float> times;
};

TEST_F(NodeTest, ScheduledNodesGetTheFrameTimeWhileTheyRun) {
    // Held by a Ref because the node is stepped before it has a parent; the pool would free it at
    // the end of the first step.
    Ref<Ticker> ticker = Ticker::create();
    // Scheduling before the node is in the scene is remembered and takes effect when it is added.
    ticker->scheduleUpdate();
    driver_.step(2);
    EXPECT_TRUE(ticker->times.empty());  // not in the scene yet
    scene_->addChild(ticker);
    driver_.step(3);
    EXPECT_EQ(ticker->times, (std::vector<float>(3, 1.0f / 60.0f)));
    ticker->unscheduleUpdate();
    driver_.step();
    EXPECT_EQ(ticker->times.size(), 3u);
}

TEST_F(NodeTest, AutoreleasedNodesLiveUntilTheFrameEndsUnlessAParentHoldsThem) {
    int before = Object::liveCount();
    // Nothing takes this node, so the pool holds its sole reference and the step frees it.
    Node::create();
    Node* kept = Node::create();
    scene_->addChild(kept);
    EXPECT_EQ(Object::liveCount(), before + 2);
    driver_.step();
    EXPECT_EQ(Object::liveCount(), before + 1);
    // The pool's share is gone after the step, leaving the scene's reference. That is why
    // removeFromParent() below frees the node at once, with no further step.
    EXPECT_EQ(kept->referenceCount(), 1);
    kept->removeFromParent();
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(NodeTest, ANodeRemovedByItsOwnActionIsFreedOnlyAfterTheStep) {
    int before = Object::liveCount();
    Node* node = Node::create();
    scene_->addChild(node);
    bool after = false;
    // The wait ends after about 6 of the 10 frames, so the removal happens inside the action's own
    // step with frames to spare. The callback behind it would set the flag if the sequence went on
    // without its target.
    node->runAction(Sequence::create(
        {Wait::create(0.1f), RemoveSelf::create(), CallFunc::create([&after] { after = true; })}));
    driver_.step(10);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_FALSE(after);  // the sequence stops with its target
    EXPECT_EQ(Object::liveCount(), before);
}

}  // namespace
}  // namespace mv
