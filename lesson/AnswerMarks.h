// The marks on a wrong set time that show which part was wrong: a green glow behind the hand (or the
// digits) that was right, a red blink behind the one that was wrong, and a wiggle of the short hand
// when the hands were swapped. Each mark is a child of the part it marks and leaves by itself.
#pragma once

#include "clocks/ClockArrows.h"
#include "lesson/AnswerMistake.h"

namespace mv {
class Node;
}

class AnswerMarks {
public:
    static constexpr const char* kRightMarkName = "right_mark";
    static constexpr const char* kWrongMarkName = "wrong_mark";

    // Marks the parts of `clock` (an analog or a digital clock) that `parts` names: the hands it shows,
    // or the hour and minute digits.
    static void show(mv::Node* clock, const AnswerMistake& mistake, ClockArrows parts);
};
