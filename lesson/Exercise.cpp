// Level types read as exercises.
#include "lesson/Exercise.h"

Exercise Exercise::of(LevelType type) {
    Exercise exercise;
    if (!isLessonType(type)) {
        return exercise;
    }
    // A value of 21, say, splits into part 2 and units digit 1: PickDigital, with only the minutes
    // highlighted.
    int value = static_cast<int>(type);
    int part = value / 10;
    exercise.kind = static_cast<ExerciseKind>(value % 10);
    // The casts depend on enumerator values: part 1 becomes 0 here but stays 1 for the buttons.
    exercise.arrows = static_cast<ClockArrows>(part - 1);
    exercise.buttons = static_cast<DigitalClockView>(part);
    exercise.highlightHours = part == 1 || part == 3;
    exercise.highlightMinutes = part == 2 || part == 3;
    return exercise;
}
