// Angle rules of the analog face.
#include "clocks/ClockAngles.h"

#include <cmath>

#include "engine/Math.h"

namespace ClockAngles {

float normaliseRotation(float degrees) {
    return degrees > kHalfTurn ? degrees - kTurn : degrees;
}

float wrapAngle(float degrees) {
    while (degrees > kHalfTurn) {
        degrees -= kTurn;
    }
    while (degrees <= -kHalfTurn) {
        degrees += kTurn;
    }
    return degrees;
}

// Passing x before y to atan2 makes zero point up and angles grow clockwise: offset (1, 0) gives
// 90, (0, -1) gives 180.
float angleOfOffset(float x, float y) {
    return static_cast<float>(
        mv::radiansToDegrees(std::atan2(static_cast<double>(x), static_cast<double>(y))));
}

float stepBetween(float fromDegrees, float toDegrees) {
    float step = toDegrees - fromDegrees;
    // One correction is enough while both angles lie within half a turn of zero: from 170 to -170
    // the raw step is -340, and adding 360 gives 20.
    if (std::fabs(step) > kHalfTurn) {
        step += step > 0.0f ? -kTurn : kTurn;
    }
    return step;
}

int roundHalfAwayFromZero(float value) {
    return static_cast<int>(std::lround(value));
}

float minuteHandRotation(int minute) {
    return normaliseRotation(kDegreesPerMinute * static_cast<float>(minute));
}

// 8:40 gives 20 + 240 = 260, shown as -100.
float hourHandRotation(int hour, int minute) {
    return normaliseRotation(kHourHandDegreesPerMinute * static_cast<float>(minute) +
                             kDegreesPerHour * static_cast<float>(hour % 12));
}

float followingHourRotation(float totalMinuteAngle, float hourRotationAtGrab) {
    // The summed turn may span several circles: 720 / 12 + 150 = 210, which the remainder brings
    // to -150.
    float rotation = std::remainder(totalMinuteAngle / 12.0f + hourRotationAtGrab, kTurn);
    if (rotation > kHalfTurn) {
        rotation -= kTurn;
    }
    if (rotation < -kHalfTurn) {
        rotation += kTurn;
    }
    return rotation;
}

}  // namespace ClockAngles
