// What the focus can rest on (engine/Focus.h): a node that Enter or Space presses as a finger would,
// that may take the arrow keys while it has the focus, and around which the focus ring is drawn.
// Buttons are pressable; so is anything else a scene puts in its focus order, such as a clock.
#pragma once

#include "engine/Key.h"
#include "engine/Math.h"

namespace mv {

class Node;

// Where the ring goes, in world units: a rounded box; a corner radius of half the box makes a circle
// of a square box and a pill of a long one.
struct FocusShape {
    Point centre{0.0f, 0.0f};
    Size halfSize;
    float cornerRadius = 0.0f;

    // The node's content box as it stands in the world, its corners rounded by half its shorter side.
    [[nodiscard]] static FocusShape around(const Node& node);
    // A circle of `radius` (the node's own units) around the node's position.
    [[nodiscard]] static FocusShape circle(const Node& node, float radius);
    // A box of `halfSize` (the node's own units) around its position, corners of `cornerRadius`.
    [[nodiscard]] static FocusShape box(const Node& node, Size halfSize, float cornerRadius);
};

class Pressable {
public:
    virtual ~Pressable() = default;

    // Whether a press does what a touch would do now (bright, enabled, touch on).
    [[nodiscard]] virtual bool isPressable() const = 0;
    // Enter or Space went down on it, and came up: a finger's touch and lift. `cancelled`: the press
    // went elsewhere (a touch came, the focus moved) and must not act.
    virtual void pressBegan() = 0;
    virtual void pressEnded(bool cancelled) = 0;
    // An arrow key while the focus is on it or on a node inside it: true when it took the key, which
    // then does not move the focus. The same node hears of the key's release.
    virtual bool keyDown(Key /*key*/, bool /*shift*/) { return false; }
    virtual void keyUp(Key /*key*/) {}
    [[nodiscard]] virtual FocusShape focusShape() const = 0;

    // With switch scanning on, a press on a node with phases starts a run of them instead: each scan
    // step calls scanStep with the phase, each press goes on to the next phase, and the press after the
    // last ends the run (a clock to set: the minute hand by five, then the hour hand by one).
    [[nodiscard]] virtual int scanPhases() const { return 0; }
    virtual void scanStep(int /*phase*/) {}
};

}  // namespace mv
