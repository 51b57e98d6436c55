// How the clock to set comes to the right time once a level is lost: the analog clock's hands turn
// there as a real clock's would, the minute hand sweeping and the hour hand following at a twelfth of
// its pace; the digital clock's hours and minutes each count there.
#pragma once

#include <functional>

#include "lesson/AnswerMistake.h"

namespace mv {
class IntervalAction;
}
class CircleClock;
class DigitalClock;

class AnswerShowing {
public:
    using Time = AnswerMistake::Time;

    // The way from `from` to `to` on the face, in minutes: the short way round, in (-360, 360]; for a
    // clock that shows the minute hand alone, round the dial within the hour, in (-30, 30].
    [[nodiscard]] static int faceMinutesBetween(Time from, Time to, bool minuteHandOnly);

    // The hands from `from` to `to`; `follow` hears each whole minute of the way (in a minute-hand
    // lesson within `from`'s hour). The clock holds `to` at the end, and then `then` runs.
    [[nodiscard]] static mv::IntervalAction* turnHands(CircleClock* clock, Time from, Time to,
                                                       bool minuteHandOnly, std::function<void(Time)> follow,
                                                       std::function<void()> then);
    // The hour and the minute digits each from `from` to `to` the short way, the minutes without
    // carrying into the hours; the clock holds `to` at the end, and then `then` runs.
    [[nodiscard]] static mv::IntervalAction* countDigits(DigitalClock* clock, Time from, Time to,
                                                         std::function<void()> then);
};
