// What the lesson says: each exercise's task with the time to find, read the way the clock the child
// works with shows it; free play's name and the time its clocks show; praise and "try again" in turn;
// what a wrongly picked clock shows, and which hand shows the hours when the child swapped them; the right
// answer of a lost level. Where the answer turns on the half of the day, a time in words that leaves it
// open ends with the part of the day: "Set the clock to six o'clock in the evening".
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

    // A time the lesson says, and whether the child's answer turns on the half of the day it is in.
    struct Time {
        int hour = 0;
        int minute = 0;
        bool halfOfDayMatters = false;
    };

    // Whether the answer of the lesson being played (its times in RandomTime) turns on the half of the
    // day: where the child sets the hours, which either half can be set to, or picks among clocks one of
    // which shows the target's twelve-hour time in the other half. Faces to pick among never share a
    // reading, and a minute lesson keeps the target's hour.
    [[nodiscard]] static bool halfOfDayMatters(const Exercise& exercise);

    // As the lesson opens: its task with the time to find ("Find the clock that shows ...", "Set the
    // clock to ..."), read in digits where the child finds or sets a digital clock and in the words of a
    // clock face where an analog one; free play says its name.
    [[nodiscard]] static Line opening(ExerciseKind kind, const Time& time);
    // On the speaker button: the task again; in free play the time its clocks show, as a clock face
    // reads.
    [[nodiscard]] static Line onSpeaker(ExerciseKind kind, const Time& time);
    // The praise of a right answer and the "try again" of a wrong one, each the next of its few in turn,
    // so that no two answers in a row hear the same words.
    [[nodiscard]] static const char* nextPraise();
    [[nodiscard]] static const char* nextTryAgain();
    // "That clock shows ...": the time on a clock the child picked, read as the clocks picked among
    // show it.
    [[nodiscard]] static Line clockShows(ExerciseKind kind, const Time& time);
    // "The right answer is ...", as the task read the time, while a lost level shows it.
    [[nodiscard]] static Line rightAnswer(ExerciseKind kind, const Time& time);
    // "The short hand shows the hours".
    [[nodiscard]] static Line shortHand();
};
