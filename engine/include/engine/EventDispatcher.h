// Hands touches and key releases to the listeners of the running scene. The front-most listener is
// found when a touch begins, in reverse drawing order, over a snapshot, so handlers may add or remove
// nodes (or replace the scene) safely. Each finger is followed on its own: a finger nothing took (a
// palm resting on the sky) blocks no other, and a listener holds one finger at a time, so a hand being
// dragged or a button held down is not asked about a second finger until the first lifts.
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
    // Tells the listeners holding this finger that it is cancelled (the platform took it away).
    void touchCancelled(int id);
    // Tells every listener holding a finger that it is cancelled (a scene change, the app leaving).
    void cancelTouches();
    // A finger that some listener took is down.
    [[nodiscard]] bool isTouching() const { return !held_.empty(); }
    void keyReleased(Node* root, Key key);

private:
    struct Claim {
        Ref<TouchListener> listener;
        Ref<Node> node;
    };
    struct HeldTouch {
        Touch touch;
        std::vector<Claim> claimants;
    };

    [[nodiscard]] bool holdsATouch(const TouchListener& listener) const;
    std::vector<HeldTouch>::iterator position(int id);
    HeldTouch* find(int id);
    // Takes the finger out of `held_` before telling its claimants, who may start or cancel others.
    void release(int id, bool cancelled);
    static void cancel(const Touch& touch, const std::vector<Claim>& claimants);

    // Only fingers that some listener took; the rest need nothing more.
    std::vector<HeldTouch> held_;
    // Counts cancelTouches(), so a touch whose onBegan handlers cancelled everything is not kept.
    unsigned cancellations_ = 0;
};

}  // namespace mv
