// Touch and key dispatch over snapshots of the running scene's listeners.
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/KeyListener.h"
#include "engine/Node.h"

namespace mv {

namespace {

// Follows one touch from its beginning to its end or cancellation, and passes on key releases.
// touchBegan collects the listeners in drawing order, asks them from the topmost down and records
// in claimants_ those that accept; moves, end and cancellation then go to these alone. touch_ and
// touchActive_ hold the touch in progress. Each pass runs over a list of its own, so handlers may
// change the scene or the dispatcher's claims while it runs.
struct Bound {
    Ref<TouchListener> listener;
    Ref<Node> node;
};

// In drawing order: negative-z children, the node itself, then the rest. Invisible subtrees are skipped.
void collectInDrawingOrder(Node* node, std::vector<Bound>& out) {
    if (!node->isVisible()) {
        return;
    }
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z: the loop stops at the first one that is not
    // negative, and the last loop goes on from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectInDrawingOrder(children[i], out);
    }
    for (const Ref<TouchListener>& listener : node->touchListeners()) {
        out.push_back({listener, Ref<Node>(node)});
    }
    for (; i < children.size(); ++i) {
        collectInDrawingOrder(children[i], out);
    }
}

struct BoundKey {
    Ref<KeyListener> listener;
    Ref<Node> node;
};

// Unlike the touch collection, this one includes invisible nodes and their children.
void collectKeyListeners(Node* node, std::vector<BoundKey>& out) {
    for (const Ref<KeyListener>& listener : node->keyListeners()) {
        out.push_back({listener, Ref<Node>(node)});
    }
    for (Node* child : node->getChildren()) {
        collectKeyListeners(child, out);
    }
}

// Still in the running scene and shown: a handler earlier in the pass may have changed that.
bool reachable(const Node& node) {
    return node.isRunning() && node.isVisibleInTree();
}

}  // namespace

void EventDispatcher::touchBegan(Node* root, int id, Point location) {
    if (touchActive_ || root == nullptr) {
        return;  // one finger at a time
    }
    std::vector<Bound> listeners;
    collectInDrawingOrder(root, listeners);
    // Set before any handler runs, so a touchBegan called from within a handler is turned away.
    touchActive_ = true;
    touch_ = Touch(id, location);
    claimants_.clear();
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        TouchListener& listener = *it->listener;
        if (!listener.isEnabled() || !reachable(*it->node) || !listener.onBegan) {
            continue;
        }
        if (listener.onBegan(touch_)) {
            // A claim without swallowing lets the listeners beneath be asked too. If A on top
            // claims, B below it claims and swallows, and C lies under both, then A and B follow
            // the touch and C is not asked.
            claimants_.push_back({it->listener, it->node});
            if (listener.swallowsTouches()) {
                break;
            }
        }
    }
}

void EventDispatcher::touchMoved(int id, Point location) {
    if (!touchActive_ || id != touch_.getId()) {
        return;
    }
    touch_.moveTo(location);
    // A handler may end or cancel the touch, which empties claimants_; the copy keeps this loop
    // valid.
    std::vector<Claim> pass = claimants_;
    for (const Claim& claim : pass) {
        // isEnabled is asked only at the beginning, so a listener disabled during the touch still
        // gets its moves.
        if (claim.listener->onMoved && reachable(*claim.node)) {
            claim.listener->onMoved(touch_);
        }
    }
}

void EventDispatcher::touchEnded(int id, Point location) {
    if (!touchActive_ || id != touch_.getId()) {
        return;
    }
    touch_.moveTo(location);
    // The touch is closed before the handlers run: one that calls cancelTouches finds nothing
    // active, and no claimant hears of the end twice.
    std::vector<Claim> pass = std::move(claimants_);
    claimants_.clear();
    touchActive_ = false;
    for (const Claim& claim : pass) {
        // A node hidden or removed during the touch hears of a cancellation, never of an end on it.
        auto& handler = reachable(*claim.node) ? claim.listener->onEnded : claim.listener->onCancelled;
        if (handler) {
            handler(touch_);
        }
    }
}

void EventDispatcher::cancelTouches() {
    if (!touchActive_) {
        return;
    }
    std::vector<Claim> pass = std::move(claimants_);
    claimants_.clear();
    touchActive_ = false;
    // No reachability test here, so claimants on hidden or removed nodes are told as well.
    for (const Claim& claim : pass) {
        if (claim.listener->onCancelled) {
            claim.listener->onCancelled(touch_);
        }
    }
}

void EventDispatcher::keyReleased(Node* root, Key key) {
    if (root == nullptr) {
        return;
    }
    std::vector<BoundKey> listeners;
    collectKeyListeners(root, listeners);
    for (const BoundKey& bound : listeners) {
        // No listener can keep the key from the others. The node is asked again because an earlier
        // handler may have taken it out of the scene.
        if (bound.listener->onReleased && bound.node->isRunning()) {
            bound.listener->onReleased(key);
        }
    }
}

}  // namespace mv
