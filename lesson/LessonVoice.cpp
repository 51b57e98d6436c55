// The lesson's spoken lines.
#include "lesson/LessonVoice.h"

#include <cstddef>

namespace {

template <typename Phrases>
const char* nextOf(const Phrases& phrases, std::size_t& turn) {
    const char* phrase = phrases[turn % phrases.size()];
    ++turn;
    return phrase;
}

}  // namespace

LessonVoice::Line LessonVoice::opening(ExerciseKind kind, int hour, int minute) {
    switch (kind) {
        case ExerciseKind::PickAnalog:
            return {"Lesson.FindClock", {hour, minute, TimeStyle::Clock}};
        case ExerciseKind::PickDigital:
            return {"Lesson.FindClock", {hour, minute, TimeStyle::Digital}};
        case ExerciseKind::SetAnalog:
            return {"Lesson.SetClock", {hour, minute, TimeStyle::Clock}};
        case ExerciseKind::SetDigital:
            return {"Lesson.SetClock", {hour, minute, TimeStyle::Digital}};
        case ExerciseKind::FreePlay:
            break;
    }
    // The main menu's choice, by the key of the text it shows.
    return {"Play", {}};
}

LessonVoice::Line LessonVoice::clockShows(ExerciseKind kind, int hour, int minute) {
    TimeStyle style = kind == ExerciseKind::PickDigital ? TimeStyle::Digital : TimeStyle::Clock;
    return {"Lesson.ClockShows", {hour, minute, style}};
}

LessonVoice::Line LessonVoice::shortHand() {
    return {"Lesson.ShortHand", {}};
}

LessonVoice::Line LessonVoice::onSpeaker(ExerciseKind kind, int hour, int minute) {
    if (kind == ExerciseKind::FreePlay) {
        return {"Time.Alone", {hour, minute, TimeStyle::Clock}};
    }
    return opening(kind, hour, minute);
}

const char* LessonVoice::nextPraise() {
    static std::size_t turn = 0;
    return nextOf(spoken::kPraise, turn);
}

const char* LessonVoice::nextTryAgain() {
    static std::size_t turn = 0;
    return nextOf(spoken::kTryAgain, turn);
}
