// Drag, glide and spring of a scroll view.
#include "engine/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"

namespace mv {

namespace {

// Past an end, the content follows the finger at this fraction of its travel.
constexpr float kRubberBand = 0.5f;
// The glide loses this share of its speed per second (exp(-4) leaves 2% after a second).
constexpr float kGlideDecay = 4.0f;
// Beyond the ends the glide is braked much harder, so the content turns round quickly.
constexpr float kOvershootDecay = 25.0f;
constexpr float kRestingSpeed = 5.0f;  // design units per second
// The spring closes this share of the gap per second, on an exponential.
constexpr float kSpringRate = 12.0f;
constexpr float kRestingGap = 0.5f;
// How much the newest finger-speed sample counts against the older ones.
constexpr float kSampleWeight = 0.6f;

}  // namespace

void ScrollPhysics::setRange(float low, float high) {
    MV_ASSERT(low <= high, "a scroll range runs from low to high");
    low_ = low;
    high_ = high;
    if (!bounce_ || !isMoving()) {
        offset_ = clamped(offset_);
    }
}

void ScrollPhysics::jumpTo(float offset) {
    offset_ = clamped(offset);
    velocity_ = 0.0f;
    dragSinceStep_ = 0.0f;
}

void ScrollPhysics::beginDrag() {
    dragging_ = true;
    velocity_ = 0.0f;
    dragSinceStep_ = 0.0f;
}

void ScrollPhysics::dragBy(float delta) {
    if (!dragging_) {
        return;
    }
    // Where the finger would have put the content with no rubber band, moved on by `delta`, then
    // mapped back: the finger's travel past an end counts at the rubber-band fraction.
    const float finger = clamped(offset_) + overshoot() / kRubberBand + delta;
    const float inRange = clamped(finger);
    offset_ = bounce_ ? inRange + (finger - inRange) * kRubberBand : inRange;
    dragSinceStep_ += delta;
}

void ScrollPhysics::endDrag() {
    dragging_ = false;
    if (!inertia_) {
        velocity_ = 0.0f;
    }
}

void ScrollPhysics::step(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (dragging_) {
        velocity_ = velocity_ * (1.0f - kSampleWeight) + (dragSinceStep_ / dt) * kSampleWeight;
        dragSinceStep_ = 0.0f;
        return;
    }
    glide(dt);
    springBack(dt);
}

bool ScrollPhysics::isMoving() const {
    return !dragging_ && (velocity_ != 0.0f || overshoot() != 0.0f);
}

float ScrollPhysics::clamped(float offset) const {
    return std::clamp(offset, low_, high_);
}

void ScrollPhysics::glide(float dt) {
    if (velocity_ == 0.0f) {
        return;
    }
    const bool outward = overshoot() * velocity_ > 0.0f;
    velocity_ *= std::exp(-(outward ? kOvershootDecay : kGlideDecay) * dt);
    offset_ += velocity_ * dt;
    if (!bounce_ && offset_ != clamped(offset_)) {
        offset_ = clamped(offset_);
        velocity_ = 0.0f;
    }
    if (std::abs(velocity_) < kRestingSpeed) {
        velocity_ = 0.0f;
    }
}

void ScrollPhysics::springBack(float dt) {
    const float gap = overshoot();
    // Only once the glide has stopped pushing outward, so a flick into the end still shows its bounce.
    if (gap == 0.0f || gap * velocity_ > 0.0f) {
        return;
    }
    velocity_ = 0.0f;
    const float remaining = gap * std::exp(-kSpringRate * dt);
    offset_ = std::abs(remaining) < kRestingGap ? clamped(offset_) : offset_ - gap + remaining;
}

}  // namespace mv
