// Hands touches and key releases to the listeners of the running scene. The front-most listener is
// found when the touch begins, in reverse drawing order, over a snapshot, so handlers may add or
// remove nodes (or replace the scene) safely.
#pragma once

#include <vector>

#include "engine/Key.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace mv {

class Node;

class EventDispatcher {
public:
    void touchBegan(Node* root, int id, Point location);
    void touchMoved(int id, Point location);
    void touchEnded(int id, Point location);
    // Tells every listener holding the touch that it is cancelled (a scene change, the app leaving).
    void cancelTouches();
    // A finger is down.
    [[nodiscard]] bool isTouching() const { return touchActive_; }
    void keyReleased(Node* root, Key key);

private:
    struct Claim {
        Ref<TouchListener> listener;
        Ref<Node> node;
    };
    // Only one finger at a time: the first that went down, until it lifts.
    bool touchActive_ = false;
    Touch touch_;
    std::vector<Claim> claimants_;
};

}  // namespace mv
