// The standard easing curves (the usual Penner forms) and the ease actions.
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace mv::ease {

float in(float t, float rate) {
    return std::pow(t, rate);
}

float out(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

float inOut(float t, float rate) {
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::pow(t, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * std::numbers::pi_v<float> / period) +
           1.0f;
}

float bounceOut(float t) {
    constexpr float kScale = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return kScale * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return kScale * t * t + 0.984375f;
}

}  // namespace mv::ease

namespace mv {

EaseAction::EaseAction(IntervalAction* inner) : IntervalAction(inner->getDuration()), inner_(inner) {}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    inner_->update(ease(t));
}

EaseIn* EaseIn::create(IntervalAction* action, float rate) {
    return adopt(new EaseIn(action, rate), true);
}

EaseOut* EaseOut::create(IntervalAction* action, float rate) {
    return adopt(new EaseOut(action, rate), true);
}

EaseInOut* EaseInOut::create(IntervalAction* action, float rate) {
    return adopt(new EaseInOut(action, rate), true);
}

EaseElasticOut* EaseElasticOut::create(IntervalAction* action, float period) {
    return adopt(new EaseElasticOut(action, period), true);
}

EaseBounceOut* EaseBounceOut::create(IntervalAction* action) {
    return adopt(new EaseBounceOut(action), true);
}

}  // namespace mv
