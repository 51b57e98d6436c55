// The base of actions: timed changes of a node run by the action manager on the frame clock.
//
// An action targets one node and runs once; make a new one for every run. It holds its target by a
// plain pointer: removing the node with cleanup (or destroying it) stops the action, so an action never
// keeps a node alive.
#pragma once

#include "engine/Object.h"

namespace mv {

class Node;

class Action : public Object {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;

    [[nodiscard]] Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
    int tag_ = -1;
};

}  // namespace mv
