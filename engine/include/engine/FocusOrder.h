// A scene's focus order, set on its layer (Node::setFocusOrder): which pressable nodes the focus may
// rest on now and in which order, where it starts, and what a screen reader is told of each. The
// focus asks it again whenever it needs to, so the order follows the scene as buttons come and go.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace mv {

class Node;

// What the live region says of a node: `arrival` when the focus comes to it ("Clock 2 shows twenty to
// four"), `value` when a key or a press has changed what it shows ("twenty-one minutes to four").
struct FocusWords {
    std::string arrival;
    std::string value;
};

class FocusOrder : public Object {
public:
    static FocusOrder* create();

    // The nodes in order, each one Pressable; those that cannot be pressed for a moment (a button
    // fading in) may stay in the order, so that the focus waits on them.
    std::function<std::vector<Node*>()> nodes;
    // The first thing a child would press; unset, or a node not in the order, means the first node.
    std::function<Node*()> start;
    // Unset: nothing is said.
    std::function<FocusWords(Node*)> words;
    // Said as the scene starts, before the words of the node the focus starts on (the lesson's task).
    std::function<std::string()> intro;

private:
    FocusOrder() = default;
};

}  // namespace mv
