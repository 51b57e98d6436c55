// What a wrong set time got wrong.
#include "lesson/AnswerMistake.h"

#include <cmath>

#include "clocks/ClockAngles.h"

namespace {

float apart(float a, float b) {
    return std::fabs(ClockAngles::wrapAngle(a - b));
}

// A child who swaps the hands puts the long one on the hour as it is read: at the target's hour mark or
// where its hour hand really stands, a little past that mark.
bool pointsAtTheHour(float longHand, const AnswerMistake::Time& target) {
    float mark = ClockAngles::kDegreesPerHour * static_cast<float>(target.hour % 12);
    float past = ClockAngles::wrapAngle(longHand - mark);
    float reach = ClockAngles::kHourHandDegreesPerMinute * static_cast<float>(target.minute);
    return past > -AnswerMistake::kSwapTolerance && past < reach + AnswerMistake::kSwapTolerance;
}

bool handsSwapped(const AnswerMistake::Time& set, const AnswerMistake::Time& target) {
    float targetHour = ClockAngles::hourHandRotation(target.hour, target.minute);
    float targetMinute = ClockAngles::minuteHandRotation(target.minute);
    if (apart(targetHour, targetMinute) <= 2.0f * AnswerMistake::kSwapTolerance) {
        return false;
    }
    float shortHand = ClockAngles::hourHandRotation(set.hour, set.minute);
    float longHand = ClockAngles::minuteHandRotation(set.minute);
    return apart(shortHand, targetMinute) <= AnswerMistake::kSwapTolerance &&
           pointsAtTheHour(longHand, target);
}

}  // namespace

AnswerMistake AnswerMistake::of(Time set, Time target, const Exercise& exercise) {
    AnswerMistake mistake;
    bool hours = exercise.arrows != ClockArrows::MinuteHand;
    bool minutes = exercise.arrows != ClockArrows::HourHand;
    mistake.hourRight = !hours || set.hour == target.hour;
    mistake.minuteRight = !minutes || set.minute == target.minute;
    bool wrong = !mistake.hourRight || !mistake.minuteRight;
    mistake.swapped = wrong && exercise.kind == ExerciseKind::SetAnalog &&
                      exercise.arrows == ClockArrows::BothHands && handsSwapped(set, target);
    return mistake;
}
