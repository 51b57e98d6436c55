// What a wrong set time got wrong: the hours, the minutes, or the hands swapped, the short one standing
// where the long one should point and the long one at the hour.
#pragma once

#include "lesson/Exercise.h"

struct AnswerMistake {
    struct Time {
        int hour = 0;
        int minute = 0;
    };

    // As far beside the place a hand should point as a finger takes a hand, in degrees.
    static constexpr float kSwapTolerance = 15.0f;

    // On the 24-hour scale, as answers are judged: 15:45 set for 3:45 has the hour wrong although the
    // face looks the same. Only the parts the exercise is about are judged; the others count as right.
    bool hourRight = true;
    bool minuteRight = true;
    // Set analog clocks with both hands only, and only where the target's hands stand far enough apart
    // to be told from each other.
    bool swapped = false;

    [[nodiscard]] static AnswerMistake of(Time set, Time target, const Exercise& exercise);
};
