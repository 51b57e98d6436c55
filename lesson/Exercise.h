// What a level type asks of the child: the exercise (units digit) and the part of the time it is about
// (tens digit), which fixes the hands an analog clock shows, the buttons a digital clock to set offers
// and the digits a digital clock tints red.
#pragma once

#include "clocks/ClockArrows.h"
#include "clocks/DigitalClockView.h"
#include "state/LevelDescription.h"

enum class ExerciseKind {
    PickAnalog,   // find, among four analog clocks, the time of the digital one
    PickDigital,  // find, among four digital clocks, the time of the analog one
    SetAnalog,    // drag the hands to the time of the digital clock
    SetDigital,   // press the buttons to the time of the analog clock
    FreePlay,     // an analog and a digital clock that follow each other
};

struct Exercise {
    ExerciseKind kind = ExerciseKind::FreePlay;
    ClockArrows arrows = ClockArrows::BothHands;
    DigitalClockView buttons = DigitalClockView::AllButtons;
    bool highlightHours = true;
    bool highlightMinutes = true;

    // Every type but the twelve lesson values is free play, with both hands and both parts red.
    [[nodiscard]] static Exercise of(LevelType type);
};
