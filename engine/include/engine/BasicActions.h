// The single actions: wait, moves, scale, turn, fades, a function call and removal.
#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Math.h"

namespace mv {

class Wait : public IntervalAction {
public:
    static Wait* create(float duration);
    void update(float) override {}

private:
    using IntervalAction::IntervalAction;
};

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Point position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Point end) : IntervalAction(duration), end_(end) {}
    Point start_{0.0f, 0.0f};
    Point end_;
};

// Moves by an offset. Several moves by run together on one node add up (each applies only its own
// change since the last frame), so a vertical and a horizontal move can run in parallel.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Point delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, Point delta) : IntervalAction(duration), delta_(delta) {}
    Point delta_;
    float lastT_ = 0.0f;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, Vec2 end) : IntervalAction(duration), end_(end) {}
    Vec2 start_{1.0f};
    Vec2 end_;
};

// Turns to an angle (degrees, clockwise) the short way round, ending on exactly that angle.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float start_ = 0.0f;
    float delta_ = 0.0f;
    float end_;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    float start_ = 0.0f;
    float delta_;
};

// Fades the node's own opacity (which cascades) from where it is to the given value.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

private:
    float start_ = 0.0f;
    std::uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    using FadeTo::FadeTo;
};

// Calls a function once, at its moment in a sequence.
class CallFunc : public IntervalAction {
public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function)
        : IntervalAction(0.0f), function_(std::move(function)) {}
    std::function<void()> function_;
    bool called_ = false;
};

// Removes its target from the parent (with cleanup), at its moment in a sequence.
class RemoveSelf : public IntervalAction {
public:
    static RemoveSelf* create();
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RemoveSelf() : IntervalAction(0.0f) {}
    bool done_ = false;
};

}  // namespace mv
