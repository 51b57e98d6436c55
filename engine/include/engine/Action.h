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

// An action over a duration, driven by update(t) with t from 0 to 1. Time past the end of a frame's
// step is not lost: composite actions hand it on to what follows.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return elapsed_ >= duration_; }
    // `t` in 0..1 (eases may go beyond).
    virtual void update(float t) = 0;

    [[nodiscard]] float getDuration() const { return duration_; }
    [[nodiscard]] float getElapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration);
    // Frame times summed in floats miss exact ends by a few ulps; this much early counts as the end.
    static constexpr double kEndTolerance = 1e-5;

private:
    float duration_;
    float elapsed_ = 0.0f;
};

}  // namespace mv
