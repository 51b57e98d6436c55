// Runs the actions of running nodes once per frame. Actions of a node that is not running (not yet
// added, or removed without cleanup) wait until it runs.
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace mv {

class ActionManager {
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeByTag(int tag, const Node* target);
    void removeAllFromTarget(const Node* target);
    [[nodiscard]] Action* getByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t countForTarget(const Node* target) const;
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // An action runs (or waits to start) on a node that runs.
    [[nodiscard]] bool hasRunning() const;

    // Steps every action of a running target; finished actions are dropped.
    void update(float dt);

private:
    struct Entry {
        Ref<Action> action;
        Node* target;
        bool started;
        bool removed;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace mv
