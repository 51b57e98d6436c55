// What the lesson says: each exercise's task with the time to find, read the way the clock the child
// works with shows it; free play's name and the time its clocks show; praise and "try again" in turn;
// what a wrongly picked clock shows, and which hand shows the hours when the child swapped them.
#pragma once

#include <string>

#include "lesson/Exercise.h"
#include "state/SpokenTexts.h"

class LessonVoice {
public:
    // The sound of a wrong answer and each landing star's note ring at most this long: the voice waits
    // for them, so that it never talks over the lesson's own sounds.
    static constexpr float kSoundRings = 1.2f;
    // The pause between two phrases said one after the other.
    static constexpr float kBetweenPhrases = 0.3f;

    // A spoken text and the time it puts in.
    struct Line {
        std::string key;
        SpokenTime time;
    };

    // As the lesson opens: its task with the time to find, `hour`:`minute` ("Find the clock that
    // shows ...", "Set the clock to ..."), read in digits where the child finds or sets a digital clock
    // and in the words of a clock face where an analog one; free play says its name.
    [[nodiscard]] static Line opening(ExerciseKind kind, int hour, int minute);
    // On the speaker button: the task again; in free play the time its clocks show, `hour`:`minute`,
    // as a clock face reads.
    [[nodiscard]] static Line onSpeaker(ExerciseKind kind, int hour, int minute);
    // The praise of a right answer and the "try again" of a wrong one, each the next of its few in turn,
    // so that no two answers in a row hear the same words.
    [[nodiscard]] static const char* nextPraise();
    [[nodiscard]] static const char* nextTryAgain();
    // "That clock shows ...": the time on a clock the child picked, read as the clocks picked among
    // show it.
    [[nodiscard]] static Line clockShows(ExerciseKind kind, int hour, int minute);
    // "The short hand shows the hours".
    [[nodiscard]] static Line shortHand();
};
