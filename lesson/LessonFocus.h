// The lesson's way for the keys and the switch (engine/Focus.h): while the level is played, the four
// clocks to choose from in reading order, or the clock to set (the digital one's buttons) and OK, then
// back and the speaker; once it is decided, the ending row. A screen reader hears the task as the voice
// says it when the lesson starts, each clock's time in words, and what an answer earned.
#pragma once

#include <string>

namespace mv {
class FocusOrder;
}
class ClockScene;

class LessonFocus {
public:
    // The lesson's focus order; an analog clock to set also learns whether its scan needs single
    // minutes (times off the five-minute marks).
    static mv::FocusOrder* create(ClockScene& lesson);
    // What the last answer earned: "Right! Three stars", "Not this time. Try again".
    [[nodiscard]] static std::string answerWords(const ClockScene& lesson);
};
