// Angle rules of the analog face: degrees measured clockwise from 12 o'clock, like node rotations.
#pragma once

namespace ClockAngles {

inline constexpr float kQuarterTurn = 90.0f;
inline constexpr float kHalfTurn = 180.0f;
inline constexpr float kTurn = 360.0f;
// A minute on the minute hand and an hour (a five-minute mark) on the hour hand; the hour hand also
// turns half a degree each minute.
inline constexpr float kDegreesPerMinute = 6.0f;
inline constexpr float kDegreesPerHour = 30.0f;
inline constexpr float kHourHandDegreesPerMinute = kDegreesPerHour / 60.0f;

// The rotation of a hand or finger as shown: subtracts 360 above 180, giving (-180, 180] for inputs in
// (-180, 540].
float normaliseRotation(float degrees);
// Any angle brought into (-180, 180] by whole turns.
float wrapAngle(float degrees);
// The angle of a point seen from the centre, for an offset (x, y) with y up.
float angleOfOffset(float x, float y);
// The signed change from one finger angle to the next, taking the short way across the 180 seam.
float stepBetween(float fromDegrees, float toDegrees);
// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
int roundHalfAwayFromZero(float value);

// Rotations that show a time; the hour hand also moves half a degree per minute.
float minuteHandRotation(int minute);
float hourHandRotation(int hour, int minute);
// The hour hand following a dragged minute hand at one twelfth of its summed turn.
float followingHourRotation(float totalMinuteAngle, float hourRotationAtGrab);

}  // namespace ClockAngles
