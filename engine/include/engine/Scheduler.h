// The per-frame update of nodes that asked for it (Node::scheduleUpdate), in the order they asked.
#pragma once

#include <vector>

namespace mv {

class Node;

class Scheduler {
public:
    void add(Node* node);
    void remove(const Node* node);
    [[nodiscard]] bool contains(const Node* node) const;
    // Calls update(dt) on every running scheduled node. Nodes added during the pass start next frame;
    // nodes removed during it are skipped.
    void update(float dt);
    // A running scheduled node asks for every frame (Node::needsEveryFrame).
    [[nodiscard]] bool needsEveryFrame() const;

private:
    std::vector<Node*> nodes_;
};

}  // namespace mv
