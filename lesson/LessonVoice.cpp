// The lesson's spoken lines.
#include "lesson/LessonVoice.h"

#include <cstddef>

#include "clocks/RandomTime.h"

namespace {

// Chooses what the lesson says, as a text key with the time to put in it, or as a phrase picked in
// rotation; playing it is left to the caller. The kind of exercise decides both the key and
// whether the time is read as digits or as a clock face. Whether the half of the day matters is
// worked out separately from the times in RandomTime and handed back in through Time.
template <typename Phrases>
const char* nextOf(const Phrases& phrases, std::size_t& turn) {
    // The counter only grows and the remainder wraps it, so the list starts over after its last
    // phrase; an empty list would divide by zero.
    const char* phrase = phrases[turn % phrases.size()];
    ++turn;
    return phrase;
}

// Read in digits where the child finds or sets a digital clock, in the words of a clock face where an
// analog one.
SpokenTime spokenTime(ExerciseKind kind, const LessonVoice::Time& time) {
    bool digital = kind == ExerciseKind::PickDigital || kind == ExerciseKind::SetDigital;
    return {time.hour, time.minute, digital ? TimeStyle::Digital : TimeStyle::Clock, time.halfOfDayMatters};
}

}  // namespace

bool LessonVoice::halfOfDayMatters(const Exercise& exercise) {
    switch (exercise.kind) {
        case ExerciseKind::SetAnalog:
        case ExerciseKind::SetDigital:
            return exercise.arrows != ClockArrows::MinuteHand;
        case ExerciseKind::PickAnalog:
        case ExerciseKind::PickDigital:
            break;
        case ExerciseKind::FreePlay:
            return false;
    }
    int targetHour = 0;
    int targetMinute = 0;
    // Slot 0 holds the target, so the search for its twin starts at slot 1.
    RandomTime::getTimeAt(targetHour, targetMinute, 0);
    for (int slot = 1; slot < RandomTime::kSlots; ++slot) {
        int hour = 0;
        int minute = 0;
        RandomTime::getTimeAt(hour, minute, slot);
        // With a target of 6:30, a clock at 18:30 matches, as both hours leave 6 when divided by
        // 12; 0 and 12 pair up the same way. A slot repeating the target's own hour doesn't count.
        if (minute == targetMinute && hour != targetHour && hour % 12 == targetHour % 12) {
            return true;
        }
    }
    return false;
}

LessonVoice::Line LessonVoice::opening(ExerciseKind kind, const Time& time) {
    switch (kind) {
        case ExerciseKind::PickAnalog:
        case ExerciseKind::PickDigital:
            return {"Lesson.FindClock", spokenTime(kind, time)};
        case ExerciseKind::SetAnalog:
        case ExerciseKind::SetDigital:
            return {"Lesson.SetClock", spokenTime(kind, time)};
        case ExerciseKind::FreePlay:
            break;
    }
    // The main menu's choice, by the key of the text it shows.
    return {"Play", {}};
}

LessonVoice::Line LessonVoice::clockShows(ExerciseKind kind, const Time& time) {
    return {"Lesson.ClockShows", spokenTime(kind, time)};
}

LessonVoice::Line LessonVoice::rightAnswer(ExerciseKind kind, const Time& time) {
    return {"Lesson.RightAnswer", spokenTime(kind, time)};
}

LessonVoice::Line LessonVoice::shortHand() {
    return {"Lesson.ShortHand", {}};
}

LessonVoice::Line LessonVoice::onSpeaker(ExerciseKind kind, const Time& time) {
    if (kind == ExerciseKind::FreePlay) {
        return {"Time.Alone", {time.hour, time.minute, TimeStyle::Clock}};
    }
    return opening(kind, time);
}

const char* LessonVoice::nextPraise() {
    // Kept between calls and apart from the "try again" counter, so neither rotation disturbs the
    // other.
    static std::size_t turn = 0;
    return nextOf(spoken::kPraise, turn);
}

const char* LessonVoice::nextTryAgain() {
    static std::size_t turn = 0;
    return nextOf(spoken::kTryAgain, turn);
}
