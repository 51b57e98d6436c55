// Touch dispatch (priority, swallowing, cancellation, invisible nodes, removal from handlers) and key
// releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"
#include "engine_test_support.h"

namespace mv {
namespace {

// Tests build nodes with target(), send touches through the driver and compare the whole log_. An
// exact match also proves which listeners were not asked and in which order the others were.
class InputTest : public engine_test::RecordingSceneTest {
protected:
    // A 100 x 100 node at `position` (its centre) whose listener logs "name:phase" and claims touches
    // that begin inside it.
    Node* target(const std::string& name, Point position, int z = 0, bool swallow = true,
                 Node* parent = nullptr) {
        Node* node = Node::create();
        node->setContentSize({100.0f, 100.0f});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(position);
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // Logged before the hit is decided, so a listener that rejects a touch still leaves a
        // "began" with nothing after it.
        listener->onBegan = [this, name, node](const Touch& touch) {
            log_.push_back(name + ":began");
            // A bounding box is in the parent's space, so the touch is converted to that space
            // first. Without this, a node under a moved or scaled parent would be tested in the
            // wrong place.
            return node->getBoundingBox().contains(
                node->getParent()->convertToNodeSpace(touch.getLocation()));
        };
        listener->onMoved = [this, name](const Touch&) { log_.push_back(name + ":moved"); };
        listener->onEnded = [this, name](const Touch&) { log_.push_back(name + ":ended"); };
        listener->onCancelled = [this, name](const Touch&) { log_.push_back(name + ":cancelled"); };
        node->addTouchListener(listener);
        (parent ? parent : scene_)->addChild(node, z, name);
        return node;
    }
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, FrontMostSwallowingListenerKeepsTheTouch) {
    target("back", {200.0f, 200.0f}, 0);
    // The boxes are 150..250 and 170..270 both ways, so the touch at 210 lies in both and only the
    // order and the swallowing keep "back" out of the log.
    target("front", {220.0f, 220.0f}, 1);
    driver_.touchDown({210.0f, 210.0f});
    driver_.touchMove({215.0f, 215.0f});
    driver_.touchUp({215.0f, 215.0f});
    EXPECT_EQ(log_, (Log{"front:began", "front:moved", "front:ended"}));
}

TEST_F(InputTest, DrawingOrderDecidesPriorityNotAdditionOrder) {
    target("added_first_drawn_last", {200.0f, 200.0f}, 5);
    target("added_last_drawn_first", {200.0f, 200.0f}, 0);
    Node* parent = target("parent", {300.0f, 300.0f}, 2);
    // (50, 50) is the middle of the parent's own box, so the child sits exactly under it at (300,
    // 300) in the world. Its negative z draws it behind its parent, which is therefore asked first
    // and swallows the second tap.
    target("behind_parent", {50.0f, 50.0f}, -1, true, parent);
    driver_.tap({200.0f, 200.0f});
    driver_.tap({300.0f, 300.0f});
    // Every listener in front is asked (and may reject) before one behind it.
    EXPECT_EQ(log_, (Log{"added_first_drawn_last:began", "added_first_drawn_last:ended",
                         "added_first_drawn_last:began", "parent:began", "parent:ended"}));
}

TEST_F(InputTest, ARejectedTouchGoesOnAndNonSwallowingListenersShare) {
    target("back", {200.0f, 200.0f}, 0, false);
    target("middle", {200.0f, 200.0f}, 1, false);
    target("elsewhere", {400.0f, 400.0f}, 2);  // asked first, rejects: the touch is not on it
    // "elsewhere" is asked and refuses, "middle" claims the touch without swallowing it, and so
    // "back" is asked as well. Both that claimed it then hear the end, front to back.
    driver_.tap({200.0f, 200.0f});
    EXPECT_EQ(log_, (Log{"elsewhere:began", "middle:began", "back:began", "middle:ended", "back:ended"}));
}

TEST_F(InputTest, InvisibleNodesAndTheirChildrenGetNothing) {
    // Both the hidden node and the child of the hidden parent lie in front of "visible" at the
    // same point. Had either been asked, the log would show its "began" even if it refused.
    Node* hidden = target("hidden", {200.0f, 200.0f}, 1);
    Node* parent = Node::create();
    scene_->addChild(parent, 2);
    target("child_of_hidden", {200.0f, 200.0f}, 0, true, parent);
    target("visible", {200.0f, 200.0f}, 0);
    hidden->setVisible(false);
    parent->setVisible(false);
    driver_.tap({200.0f, 200.0f});
    EXPECT_EQ(log_, (Log{"visible:began", "visible:ended"}));
}

TEST_F(InputTest, AListenerHoldsOneFingerAtATime) {
    target("a", {200.0f, 200.0f});
    target("behind", {200.0f, 200.0f}, -1);
    // "a" swallows finger 1, so "behind" is not asked about it and is still free when finger 2
    // comes down.
    driver_.touchDown({200.0f, 200.0f}, 1);
    driver_.touchDown({200.0f, 200.0f}, 2);  // "a" is not asked: the finger goes on behind it
    driver_.touchMove({210.0f, 200.0f}, 2);
    driver_.touchUp({200.0f, 200.0f}, 2);
    driver_.touchUp({200.0f, 200.0f}, 1);
    EXPECT_EQ(log_, (Log{"a:began", "behind:began", "behind:moved", "behind:ended", "a:ended"}));
}

TEST_F(InputTest, AFingerOnNothingBlocksNoOtherAndEachFingerIsFollowedApart) {
    target("left", {100.0f, 200.0f});
    target("right", {300.0f, 200.0f});
    // Both nodes are asked and refuse, "right" first: with equal z, the node added later is in
    // front. Finger 7 then has no listener, so its later move and release log nothing.
    driver_.touchDown({30.0f, 10.0f}, 7);  // a palm on the bottom edge, on no node
    driver_.tap({100.0f, 200.0f}, 1);
    driver_.touchDown({300.0f, 200.0f}, 2);
    driver_.touchDown({100.0f, 200.0f}, 3);
    driver_.touchMove({310.0f, 200.0f}, 2);
    driver_.touchMove({30.0f, 20.0f}, 7);
    driver_.touchUp({100.0f, 200.0f}, 3);
    // Built by hand and given to the director, with finger 2 as its id. Only "right", which holds
    // that finger, may hear the cancel.
    InputEvent cancel{InputEvent::Type::TouchCancel, 2};
    driver_.director().handleInput(cancel);
    driver_.touchUp({30.0f, 20.0f}, 7);
    // Each asks the listeners in order; "right" holds finger 2, so finger 3 goes to "left" unasked.
    EXPECT_EQ(log_, (Log{"right:began", "left:began", "right:began", "left:began", "left:ended",
                         "right:began", "left:began", "right:moved", "left:ended", "right:cancelled"}));
}

TEST_F(InputTest, HidingOrRemovingAHeldNodeCancelsInsteadOfEnding) {
    Node* hidden = target("hidden", {100.0f, 100.0f});
    // Added later, so it is in front and is asked first. That explains the lone "removed:began" at
    // the start of the log, for a touch on the other node.
    Node* removed = target("removed", {300.0f, 300.0f});
    driver_.touchDown({100.0f, 100.0f});
    hidden->setVisible(false);
    driver_.touchMove({110.0f, 100.0f});  // no moves for an invisible node either
    driver_.touchUp({100.0f, 100.0f});
    driver_.touchDown({300.0f, 300.0f});
    // The node is taken away while the finger is down. It must hear "cancelled" exactly once, and
    // the release that follows must not add an "ended".
    removed->removeFromParent();
    driver_.touchUp({300.0f, 300.0f});
    EXPECT_EQ(log_, (Log{"removed:began", "hidden:began", "hidden:cancelled", "removed:began",
                         "removed:cancelled"}));
}

TEST_F(InputTest, ASceneChangeCancelsTheTouchAndIgnoresTouchesDuringTheFade) {
    target("a", {200.0f, 200.0f});
    driver_.touchDown({200.0f, 200.0f});
    // The cancel comes within this call, as no frame is stepped before the log is checked. The
    // clock does not move afterwards either, so the release and the tap both fall into the fade.
    driver_.director().replaceScene(Scene::create(), 0.5f);
    EXPECT_EQ(log_, (Log{"a:began", "a:cancelled"}));
    driver_.touchUp({200.0f, 200.0f});
    driver_.tap({200.0f, 200.0f});
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnNode) {
    Node* node = target("self", {200.0f, 200.0f});
    // Replaces the handler that target() installed. The removal is its last statement, so nothing
    // it captured is used once the node has left the tree in the middle of the dispatch.
    node->touchListeners().front()->onEnded = [this, node](const Touch&) {
        log_.push_back("self:ended");
        node->removeFromParent();
    };
    target("under", {200.0f, 200.0f}, -1);
    // "self" swallows the first tap, so "under" hears nothing of it although its neighbour is gone
    // by the end. Only the second tap reaches "under".
    driver_.tap({200.0f, 200.0f});
    driver_.tap({200.0f, 200.0f});
    EXPECT_EQ(log_, (Log{"self:began", "self:ended", "under:began", "under:ended"}));
}

TEST_F(InputTest, TheDriverTapsANodeFoundByPath) {
    Node* layer = Node::create();
    layer->setPosition(100.0f, 0.0f);
    layer->setScale(0.5f);
    scene_->addChild(layer, 0, "layer");
    // The world position is (100 + 200 * 0.5, 400 * 0.5), so the driver has to apply the layer's
    // offset and scale to hit it.
    target("button", {200.0f, 400.0f}, 0, true, layer);  // its middle is at (200, 200) in the world
    target("elsewhere", {400.0f, 700.0f});
    EXPECT_TRUE(driver_.tapNode("layer/button"));
    // A path that leads nowhere returns false and sends no touch; otherwise "elsewhere" would have
    // logged another "began".
    EXPECT_FALSE(driver_.tapNode("layer/missing"));
    EXPECT_EQ(log_, (Log{"elsewhere:began", "button:began", "button:ended"}));
}

TEST_F(InputTest, KeyReleasesReachEveryListenerOfTheRunningScene) {
    std::vector<Key> keys;
    auto* listener = KeyListener::create();
    listener->onReleased = [&keys](Key key) { keys.push_back(key); };
    Node* node = Node::create();
    node->addKeyListener(listener);
    scene_->addChild(node);
    driver_.releaseKey(Key::Back);
    // Keeps the node and its listener alive after the removal. The second release is then missed
    // because the node has left the scene, not because the listener was destroyed.
    Ref<Node> kept = node;
    node->removeFromParent(false);
    driver_.releaseKey(Key::Back);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back}));
}

}  // namespace
}  // namespace mv
