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
    if (root == nullptr || find(id) != nullptr) {
        return;  // no scene to touch, or a second down for a finger already down
    }
    std::vector<Bound> listeners;
    collectInDrawingOrder(root, listeners);
    const Touch touch(id, location);
    const unsigned cancellationsBefore = cancellations_;
    std::vector<Claim> claimants;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        TouchListener& listener = *it->listener;
        if (!listener.isEnabled() || !reachable(*it->node) || !listener.onBegan || holdsATouch(listener)) {
            continue;
        }
        if (listener.onBegan(touch)) {
            claimants.push_back({it->listener, it->node});
            if (listener.swallowsTouches()) {
                break;
            }
        }
    }
    if (cancellations_ != cancellationsBefore) {
        cancel(touch, claimants);  // a handler changed the scene: this finger goes with the rest
    } else if (!claimants.empty()) {
        held_.push_back({touch, std::move(claimants)});
    }
}

void EventDispatcher::touchMoved(int id, Point location) {
    HeldTouch* held = find(id);
    if (held == nullptr) {
        return;
    }
    held->touch.moveTo(location);
    // Copies: a handler may end or cancel fingers, which changes `held_`.
    const Touch touch = held->touch;
    const std::vector<Claim> pass = held->claimants;
    for (const Claim& claim : pass) {
        if (claim.listener->onMoved && reachable(*claim.node)) {
            claim.listener->onMoved(touch);
        }
    }
}

void EventDispatcher::touchEnded(int id, Point location) {
    if (HeldTouch* held = find(id)) {
        held->touch.moveTo(location);
        release(id, false);
    }
}

void EventDispatcher::touchCancelled(int id) {
    release(id, true);
}

void EventDispatcher::cancelTouches() {
    ++cancellations_;
    std::vector<HeldTouch> pass = std::move(held_);
    held_.clear();
    for (const HeldTouch& held : pass) {
        cancel(held.touch, held.claimants);
    }
}

bool EventDispatcher::holdsATouch(const TouchListener& listener) const {
    return std::any_of(held_.begin(), held_.end(), [&listener](const HeldTouch& held) {
        return std::any_of(held.claimants.begin(), held.claimants.end(),
                           [&listener](const Claim& claim) { return claim.listener.get() == &listener; });
    });
}

std::vector<EventDispatcher::HeldTouch>::iterator EventDispatcher::position(int id) {
    return std::find_if(held_.begin(), held_.end(),
                        [id](const HeldTouch& held) { return held.touch.getId() == id; });
}

EventDispatcher::HeldTouch* EventDispatcher::find(int id) {
    auto it = position(id);
    return it == held_.end() ? nullptr : &*it;
}

void EventDispatcher::release(int id, bool cancelled) {
    auto it = position(id);
    if (it == held_.end()) {
        return;
    }
    const HeldTouch held = std::move(*it);
    held_.erase(it);
    if (cancelled) {
        cancel(held.touch, held.claimants);
        return;
    }
    for (const Claim& claim : held.claimants) {
        // A node hidden or removed during the touch hears of a cancellation, never of an end on it.
        auto& handler = reachable(*claim.node) ? claim.listener->onEnded : claim.listener->onCancelled;
        if (handler) {
            handler(held.touch);
        }
    }
}

void EventDispatcher::cancel(const Touch& touch, const std::vector<Claim>& claimants) {
    for (const Claim& claim : claimants) {
        if (claim.listener->onCancelled) {
            claim.listener->onCancelled(touch);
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
