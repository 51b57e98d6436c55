// The drag of one hand of the analog clock.
#include "clocks/HandDrag.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "clocks/ClockAngles.h"
#include "engine/Math.h"

namespace {
// Radii in face units: the centre cap hides the hands' roots, and the hour hand is shorter.
constexpr float kGrabInnerRadius = 36.0f;
constexpr float kMinuteGrabOuterRadius = 185.0f;
constexpr float kHourGrabOuterRadius = 130.0f;
// A child's finger is wide and lands beside the hand: it takes a hand within this many design units of
// it, measured square to the hand (54 CSS px across on a phone 360 CSS px wide, at 0.75 CSS px per
// unit: more than a 48 px target even where touches arrive in whole CSS px), or within this many
// degrees of it, whichever is wider.
constexpr float kGrabHalfWidth = 36.0f;
constexpr float kGrabHalfAngle = 15.0f;

bool withinBand(float radius, float outer) {
    return radius > kGrabInnerRadius && radius < outer;
}

// How many degrees beside a hand a finger `radius` face units from the centre may land and still take
// it, on a face drawn at `scale`.
float grabTolerance(float radius, float scale) {
    float across = kGrabHalfWidth / (radius * scale);
    float degrees = across >= 1.0f ? ClockAngles::kQuarterTurn
                                   : static_cast<float>(mv::radiansToDegrees(std::asin(across)));
    return std::max(degrees, kGrabHalfAngle);
}

// The finger's angle from a hand it may take, in (-180, 180]; none when the hand is hidden or the finger
// lies outside the hand's band or tolerance.
std::optional<float> offsetFrom(float rotation, bool visible, float outer, float angle, float radius,
                                float scale) {
    if (!visible || !withinBand(radius, outer)) {
        return std::nullopt;
    }
    float offset = ClockAngles::wrapAngle(angle - rotation);
    if (std::fabs(offset) >= grabTolerance(radius, scale)) {
        return std::nullopt;
    }
    return offset;
}
}  // namespace

bool HandDrag::grab(float angle, float radius, float scale, const HandsOnFace& face) {
    if (grabbedHand_ != ClockHand::None) {
        return false;
    }
    std::optional<float> minute =
        offsetFrom(face.minuteRotation, face.minuteVisible, kMinuteGrabOuterRadius, angle, radius, scale);
    std::optional<float> hour =
        offsetFrom(face.hourRotation, face.hourVisible, kHourGrabOuterRadius, angle, radius, scale);
    // The nearer hand, the minute hand on a tie.
    if (minute && (!hour || std::fabs(*minute) <= std::fabs(*hour))) {
        grabOffset_ = *minute;
        startGrab(ClockHand::Minute, angle, face);
        return true;
    }
    if (hour) {
        grabOffset_ = *hour;
        startGrab(ClockHand::Hour, angle, face);
        // The new hour is the one whose hand position, with the minutes kept, lies nearest the hand:
        // rounding from the whole-hour mark would read 8:40 turned to 10:40's place as 11.
        hourHandOffset_ =
            ClockAngles::wrapAngle(face.hourRotation - ClockAngles::hourHandRotation(face.hour, face.minute));
        return true;
    }
    return false;
}

void HandDrag::startGrab(ClockHand hand, float angle, const HandsOnFace& face) {
    grabbedHand_ = hand;
    lastAngle_ = angle;
    totalAngle_ = 0.0f;
    hourRotationAtGrab_ = face.hourRotation;
    hourRotation_ = face.hourRotation;
    minuteRotation_ = face.minuteRotation;
    minuteDelta_ = 0;
    hourDelta_ = 0;
}

HandsWhileDragging HandDrag::moveTo(float angle) {
    if (grabbedHand_ == ClockHand::None) {
        return {hourRotation_, minuteRotation_, false};
    }
    totalAngle_ += ClockAngles::stepBetween(lastAngle_, angle);
    lastAngle_ = angle;
    int previousMinuteDelta = minuteDelta_;
    int previousHourDelta = hourDelta_;
    if (grabbedHand_ == ClockHand::Minute) {
        minuteRotation_ = angle - grabOffset_;
        hourRotation_ = ClockAngles::followingHourRotation(totalAngle_, hourRotationAtGrab_);
        minuteDelta_ = ClockAngles::roundHalfAwayFromZero(totalAngle_ / ClockAngles::kDegreesPerMinute);
    } else {
        hourRotation_ = angle - grabOffset_;
        hourDelta_ = ClockAngles::roundHalfAwayFromZero((hourHandOffset_ + totalAngle_ - fixedHourDelta_) /
                                                        ClockAngles::kDegreesPerHour);
    }
    bool changed = minuteDelta_ != previousMinuteDelta || hourDelta_ != previousHourDelta;
    return {hourRotation_, minuteRotation_, changed};
}

TimeChange HandDrag::finish() {
    TimeChange change;
    if (grabbedHand_ == ClockHand::Minute) {
        change.minutes = minuteDelta_;
    } else if (grabbedHand_ == ClockHand::Hour) {
        change.hours = hourDelta_;
    }
    grabbedHand_ = ClockHand::None;
    minuteDelta_ = 0;
    hourDelta_ = 0;
    return change;
}
