// Actions made of actions: one after another, all at once, repeated.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace mv {

class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<IntervalAction*> actions);
    static Sequence* create(const std::vector<IntervalAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(float duration, const std::vector<IntervalAction*>& actions);
    std::vector<Ref<IntervalAction>> actions_;
    std::vector<float> startTimes_;
    std::size_t current_ = 0;  // the first action not finished yet
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Parallel : public IntervalAction {
public:
    static Parallel* create(std::initializer_list<IntervalAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Parallel(float duration, std::initializer_list<IntervalAction*> actions);
    std::vector<Ref<IntervalAction>> actions_;
};

class Repeat : public IntervalAction {
public:
    static Repeat* create(IntervalAction* action, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(IntervalAction* action, int times);
    Ref<IntervalAction> action_;
    int times_;
    int completed_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }

private:
    explicit RepeatForever(IntervalAction* action) : action_(action) {}
    Ref<IntervalAction> action_;
};

}  // namespace mv
