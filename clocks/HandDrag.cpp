// The drag of one hand of the analog clock.
#include "clocks/HandDrag.h"

#include <cmath>

#include "clocks/ClockAngles.h"

namespace {
// Radii in face units: the centre cap hides the hands' roots, and the hour hand is shorter.
constexpr float kGrabInnerRadius = 36.0f;
constexpr float kMinuteGrabOuterRadius = 185.0f;
constexpr float kHourGrabOuterRadius = 130.0f;
// How far beside a hand, in degrees, a finger still takes it.
constexpr float kGrabTolerance = 10.0f;
constexpr float kDegreesPerMinute = 6.0f;
constexpr float kDegreesPerHour = 30.0f;

bool withinBand(float radius, float outer) {
    return radius > kGrabInnerRadius && radius < outer;
}
}  // namespace

bool HandDrag::grab(float angle, float radius, const HandsOnFace& face) {
    if (grabbedHand_ != ClockHand::None) {
        return false;
    }
    if (face.minuteVisible && withinBand(radius, kMinuteGrabOuterRadius)) {
        float offset = ClockAngles::wrapAngle(angle - face.minuteRotation);
        if (std::fabs(offset) < kGrabTolerance) {
            grabOffset_ = offset;
            startGrab(ClockHand::Minute, angle, face);
            return true;
        }
    }
    if (face.hourVisible && withinBand(radius, kHourGrabOuterRadius)) {
        float offset = ClockAngles::wrapAngle(angle - face.hourRotation);
        if (std::fabs(offset) < kGrabTolerance) {
            grabOffset_ = offset;
            startGrab(ClockHand::Hour, angle, face);
            // The new hour is the one whose hand position, with the minutes kept, lies nearest the
            // hand: rounding from the whole-hour mark would read 8:40 turned to 10:40's place as 11.
            hourHandOffset_ = ClockAngles::wrapAngle(face.hourRotation -
                                                     ClockAngles::hourHandRotation(face.hour, face.minute));
            return true;
        }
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
        minuteDelta_ = ClockAngles::roundHalfAwayFromZero(totalAngle_ / kDegreesPerMinute);
    } else {
        hourRotation_ = angle - grabOffset_;
        hourDelta_ = ClockAngles::roundHalfAwayFromZero((hourHandOffset_ + totalAngle_ - fixedHourDelta_) /
                                                        kDegreesPerHour);
    }
    bool changed = minuteDelta_ != previousMinuteDelta || hourDelta_ != previousHourDelta;
    return {hourRotation_, minuteRotation_, changed};
}

TimeChange HandDrag::release() {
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
