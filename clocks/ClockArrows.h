// Which hands an analog clock shows; a hidden hand cannot be dragged.
#pragma once

enum class ClockArrows {
    HourHand = 0,
    MinuteHand = 1,
    BothHands = 2,
};
