// Wait, moves, scale, turn, fades, function calls and removal.
#include "engine/BasicActions.h"

#include <cmath>

#include "engine/Node.h"

namespace mv {

// Interval actions that change one property of a node, call a function or remove the node.
// startWithTarget() comes first: it records the starting value or resets the progress kept between
// updates. update(t) then turns the progress t, where 1 is the end, into the node's new state. The
// updates that touch the node ask getTarget() first, since a stopped action has no target.
Wait* Wait::create(float duration) {
    return adopt(new Wait(duration), true);
}

MoveTo* MoveTo::create(float duration, Point position) {
    return adopt(new MoveTo(duration, position), true);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at the start and not at creation, so a move placed later in a sequence sets out from
    // where the earlier ones left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(start_ + (end_ - start_) * t);
    }
}

MoveBy* MoveBy::create(float duration, Point delta) {
    return adopt(new MoveBy(duration, delta), true);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    lastT_ = 0.0f;
}

void MoveBy::update(float t) {
    if (Node* target = getTarget()) {
        // Adds only the share gained since the last update, so other movement of the node is kept.
        // With a delta of 100, going from t 0.25 to 0.5 adds 25.
        target->setPosition(target->getPosition() + delta_ * (t - lastT_));
        lastT_ = t;
    }
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return adopt(new ScaleTo(duration, {scaleX, scaleY}), true);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        Vec2 scale = start_ + (end_ - start_) * t;
        target->setScale(scale.x, scale.y);
    }
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return adopt(new RotateTo(duration, degrees), true);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 degrees the difference is -340, whose remainder is 20, so the node turns 20
    // forward.
    delta_ = std::remainder(end_ - start_, 360.0f);  // the short way: -180..180
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) {
        // The end is set exactly: in a turn from 350 to 10, start_ + delta_ would leave the node
        // at 370.
        target->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return adopt(new RotateBy(duration, degrees), true);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) {
        // Counted from the angle at the start, so a rotation set by others while this runs is
        // overwritten.
        target->setRotation(start_ + delta_ * t);
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return adopt(new FadeTo(duration, opacity), true);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        // Progress outside 0..1 can push this out of the byte range: from 0 to 255 at t 1.1 it is
        // 280.5, which the clamp below brings to 255 before the cast.
        float opacity = start_ + (static_cast<float>(end_) - start_) * t;
        target->setOpacity(
            static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(opacity, 0.0f), 255.0f))));
    }
}

FadeIn* FadeIn::create(float duration) {
    return adopt(new FadeIn(duration, 255), true);
}

FadeOut* FadeOut::create(float duration) {
    return adopt(new FadeOut(duration, 0), true);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return adopt(new CallFunc(std::move(function)), true);
}

void CallFunc::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Cleared on each start, so a repeated sequence calls the function again in every round.
    called_ = false;
}

void CallFunc::update(float t) {
    if (t >= 1.0f && !called_) {
        // Set before the call, so the function runs once per start even when update(1) comes
        // again, as it does in a Parallel whose other children last longer.
        called_ = true;
        if (function_) {
            function_();
        }
    }
}

RemoveSelf* RemoveSelf::create() {
    return adopt(new RemoveSelf(), true);
}

void RemoveSelf::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    done_ = false;
}

void RemoveSelf::update(float t) {
    if (t >= 1.0f && !done_) {
        // Marked first, so a further update at t 1 does not remove the node again if it has been
        // given a new parent.
        done_ = true;
        if (Node* target = getTarget()) {
            target->removeFromParent(true);
        }
    }
}

}  // namespace mv
