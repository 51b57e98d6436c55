// The keyboard's and the switch's way through a scene, the same in every scene: the focus rests on one
// node of the running scene's focus order (engine/FocusOrder.h) at a time. Tab and Shift+Tab move it
// along the order, the arrows to the nearest node that way (unless the focused node takes them: a
// clock turns its hands); Enter or Space presses it as a finger would, down and up. A ring the engine
// draws over the scene shows where it is. The focus starts on the order's start, and follows it until a
// key moves it; it is kept while the scene plays, and goes back to the start when its node leaves the
// order.
//
// The ring shows once a key is used and hides at a touch, until a key comes again; the key that shows
// it only shows it. With switch scanning on, the ring stays, the focus steps on by itself every step,
// and Space or Enter presses what it is on.
//
// What the focus comes to, and what a press, a key or a finger changes of it, is said through the
// Announcer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Key.h"
#include "engine/Ref.h"

namespace mv {

class DrawList;
class FocusOrder;
class FocusRing;
class Node;
class Pressable;

class Focus {
public:
    Focus();
    ~Focus();
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    // Switch scanning, stepping every `stepSeconds` (at least a tenth of a second).
    void setScanning(bool on, float stepSeconds);
    [[nodiscard]] bool isScanning() const { return scanning_; }
    [[nodiscard]] float scanStepSeconds() const { return scanStep_; }
    // The phase of a node's scan run (Pressable::scanPhases), or -1 when none runs.
    [[nodiscard]] int scanPhase() const { return runPhase_; }

    // The node the focus rests on, null when the scene has no focus order or an empty one.
    [[nodiscard]] Node* current() const { return current_.get(); }
    [[nodiscard]] bool isRingShown() const { return ringShown_ || scanning_; }
    // Scanning, or a key held on the focus (which may repeat): the loop must not rest.
    [[nodiscard]] bool needsEveryFrame() const { return scanning_ || press_.node || arrow_.node; }

    // [SECTION] Director
    // `scene` is null while a scene change is under way: keys then do nothing.
    void keyPressed(Node* scene, Key key, bool shift);
    void keyReleased(Key key);
    void touchBegan();
    // The scene was replaced: the focus starts afresh on the next one.
    void sceneChanged();
    // Once a frame, after the actions: keeps the focus on the order, runs the scan. `fingerDown`: a
    // touch is under way, which may change what the focus is on as a key would.
    void update(Node* scene, float dt, bool fingerDown);
    void draw(DrawList& list);
    // Lets go of every node and of the ring's drawing state, before the renderer goes; scanning ends.
    void shutdown();

private:
    struct Hold {
        Ref<Node> node;
        Pressable* target = nullptr;
        Key key = Key::Other;
    };

    [[nodiscard]] static FocusOrder* orderOf(Node* scene);
    // The order's nodes now, with the current node checked against them.
    std::vector<Node*> settle(FocusOrder& order);
    void moveTo(FocusOrder& order, Node* node);
    void scrollIntoView();
    void moveAlong(FocusOrder& order, const std::vector<Node*>& nodes, int step);
    void moveToward(FocusOrder& order, const std::vector<Node*>& nodes, Key arrow);
    void press(Key key);
    void passArrow(Key key, bool shift, FocusOrder& order, const std::vector<Node*>& nodes);
    void scan(FocusOrder& order, const std::vector<Node*>& nodes, float dt);
    // Lets go of a held press (cancelled: it does not act) and of a held arrow.
    void cancelHolds();
    void sayArrival(FocusOrder& order);
    // Says the current node's value when a key or a press has changed it.
    void sayChangedValue(FocusOrder& order);
    [[nodiscard]] Pressable* pressable() const;

    Ref<Node> current_;
    bool ringShown_ = false;
    bool started_ = false;   // the scene's intro and first node have been said
    bool automatic_ = true;  // placed by the order, not moved by a key or the scan
    bool scanning_ = false;
    float scanStep_ = 1.5f;
    float scanTimer_ = 0.0f;
    int runPhase_ = -1;
    // Keys held down on the focus: Enter or Space pressing it, and an arrow a node took.
    Hold press_;
    Hold arrow_;
    // A key or a finger acted: the focus's value is compared with what was last said of it.
    bool watchValue_ = false;
    bool fingerDown_ = false;
    std::string saidValue_;
    std::unique_ptr<FocusRing> ring_;
};

}  // namespace mv
