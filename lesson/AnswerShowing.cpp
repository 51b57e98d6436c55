// The clock to set coming to the right time.
#include "lesson/AnswerShowing.h"

#include <cmath>

#include "clocks/CircleClock.h"
#include "clocks/ClockAngles.h"
#include "clocks/DigitalClock.h"
#include "lesson/LessonMoves.h"

namespace {

constexpr int kHalfDayMinutes = 12 * 60;

// C++'s % keeps the sign of the dividend, so a negative remainder is lifted by `range` and reduced
// once more: wrapped(-5, 60) goes from -5 to 55. `range` must be positive.
int wrapped(int value, int range) {
    return (value % range + range) % range;
}

// `value` brought into (-range / 2, range / 2].
int shortWay(int value, int range) {
    // From 50 minutes to 10 the difference is -40, which wraps to 20 and stays; from 10 to 50 it
    // is 40, past half of 60, so the way is -20. Exactly half goes forward.
    int forward = wrapped(value, range);
    return forward > range / 2 ? forward - range : forward;
}

// Rounded to the nearest step, so progress 1 gives exactly `steps`, in either direction.
int stepsAt(int steps, float progress) {
    return static_cast<int>(std::lround(static_cast<float>(steps) * progress));
}

}  // namespace

int AnswerShowing::faceMinutesBetween(Time from, Time to, bool minuteHandOnly) {
    if (minuteHandOnly) {
        return shortWay(to.minute - from.minute, 60);
    }
    // Both hours are folded onto the 12-hour dial, so 3:45 and 15:45 are no way apart. From 11:50
    // to 0:10 it is 710 to 10: -700 wraps to 20 minutes forward.
    int fromFace = (from.hour % 12) * 60 + from.minute;
    int toFace = (to.hour % 12) * 60 + to.minute;
    return shortWay(toFace - fromFace, kHalfDayMinutes);
}

mv::IntervalAction* AnswerShowing::turnHands(CircleClock* clock, Time from, Time to, bool minuteHandOnly,
                                             std::function<void(Time)> follow, std::function<void()> then) {
    const int way = faceMinutesBetween(from, to, minuteHandOnly);
    const float start = static_cast<float>((from.hour % 12) * 60 + from.minute);
    mv::Node* hourHand = clock->getChildByName("HOUR ARROW");
    mv::Node* minuteHand = clock->getChildByName("MINUTE ARROW");
    // The action plays after this call has returned, so the lambda copies the times, `follow` and
    // the pointers; the clock itself is not kept alive by it.
    auto show = [=](float progress) {
        float minutes = start + static_cast<float>(way) * progress;
        // Both hands are turned from the same running minute count, which keeps them in step. The
        // clock's own time is not set until `arrive`.
        minuteHand->setRotation(ClockAngles::wrapAngle(ClockAngles::kDegreesPerMinute * minutes));
        hourHand->setRotation(ClockAngles::wrapAngle(ClockAngles::kHourHandDegreesPerMinute * minutes));
        if (follow) {
            int passed = from.minute + stepsAt(way, progress);
            // Floor, not integer division, so that going back past the hour takes one off: from
            // 0:10, 20 minutes back, `passed` is -10, the hour -1 wraps to 23 and the minute to
            // 50.
            int hour = minuteHandOnly ? from.hour : from.hour + static_cast<int>(std::floor(passed / 60.0f));
            follow({wrapped(hour, 24), wrapped(passed, 60)});
        }
    };
    auto arrive = [=] {
        // The way on the face knows no half day, so the exact time is set here: from 3:45 to 15:45
        // the hands do not move, yet the hour must become 15.
        clock->setTime(to.hour, to.minute);
        if (follow) {
            follow(to);
        }
        if (then) {
            then();
        }
    };
    return LessonMoves::turnToRight(show, arrive);
}

mv::IntervalAction* AnswerShowing::countDigits(DigitalClock* clock, Time from, Time to,
                                               std::function<void()> then) {
    // Each part takes its own short way: from 23:50 to 1:10 the hours go 2 forward through 0 and
    // the minutes 20 forward through 0, which adds no hour.
    const int hours = shortWay(to.hour - from.hour, 24);
    const int minutes = shortWay(to.minute - from.minute, 60);
    auto show = [=](float progress) {
        clock->setTime(wrapped(from.hour + stepsAt(hours, progress), 24),
                       wrapped(from.minute + stepsAt(minutes, progress), 60));
    };
    auto arrive = [=] {
        clock->setTime(to.hour, to.minute);
        if (then) {
            then();
        }
    };
    return LessonMoves::countToRight(show, arrive);
}
