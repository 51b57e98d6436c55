// The per-frame update of scheduled nodes.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace mv {

void Scheduler::add(Node* node) {
    // A node listed twice would be updated twice per pass.
    if (!contains(node)) {
        nodes_.push_back(node);
    }
}

void Scheduler::remove(const Node* node) {
    std::erase(nodes_, node);
}

bool Scheduler::contains(const Node* node) const {
    return std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

bool Scheduler::needsEveryFrame() const {
    return std::any_of(nodes_.begin(), nodes_.end(), [](const Node* node) {
        return node->isRunning() && node->isUpdateScheduled() && node->needsEveryFrame();
    });
}

void Scheduler::update(float dt) {
    // Updates may add or remove nodes, which would invalidate iterators into nodes_. The copy's
    // references keep its nodes alive; nodes added meanwhile wait for the next pass.
    std::vector<Ref<Node>> pass(nodes_.begin(), nodes_.end());
    for (const Ref<Node>& node : pass) {
        // Asked at each node's turn, so an earlier update can still stop a later one.
        if (node->isRunning() && node->isUpdateScheduled()) {
            node->update(dt);
        }
    }
}

}  // namespace mv
