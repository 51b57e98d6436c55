// Easing: the standard curves, as plain functions of t in 0..1, and as actions that reshape the time
// of the action they wrap.
#pragma once

#include "engine/Action.h"
#include "engine/Ref.h"

namespace mv::ease {

[[nodiscard]] float in(float t, float rate);
[[nodiscard]] float out(float t, float rate);
[[nodiscard]] float inOut(float t, float rate);
[[nodiscard]] float elasticOut(float t, float period);
[[nodiscard]] float bounceOut(float t);

}  // namespace mv::ease

namespace mv {

class EaseAction : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit EaseAction(IntervalAction* inner);
    [[nodiscard]] virtual float ease(float t) const = 0;

private:
    Ref<IntervalAction> inner_;
};

class EaseIn : public EaseAction {
public:
    static EaseIn* create(IntervalAction* action, float rate);

private:
    EaseIn(IntervalAction* action, float rate) : EaseAction(action), rate_(rate) {}
    [[nodiscard]] float ease(float t) const override { return ease::in(t, rate_); }
    float rate_;
};

class EaseOut : public EaseAction {
public:
    static EaseOut* create(IntervalAction* action, float rate);

private:
    EaseOut(IntervalAction* action, float rate) : EaseAction(action), rate_(rate) {}
    [[nodiscard]] float ease(float t) const override { return ease::out(t, rate_); }
    float rate_;
};

class EaseInOut : public EaseAction {
public:
    static EaseInOut* create(IntervalAction* action, float rate);

private:
    EaseInOut(IntervalAction* action, float rate) : EaseAction(action), rate_(rate) {}
    [[nodiscard]] float ease(float t) const override { return ease::inOut(t, rate_); }
    float rate_;
};

class EaseElasticOut : public EaseAction {
public:
    static EaseElasticOut* create(IntervalAction* action, float period = 0.3f);

private:
    EaseElasticOut(IntervalAction* action, float period) : EaseAction(action), period_(period) {}
    [[nodiscard]] float ease(float t) const override { return ease::elasticOut(t, period_); }
    float period_;
};

class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(IntervalAction* action);

private:
    using EaseAction::EaseAction;
    [[nodiscard]] float ease(float t) const override { return ease::bounceOut(t); }
};

}  // namespace mv
