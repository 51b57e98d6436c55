// Which buttons a digital clock shows; a hidden button cannot be pressed.
#pragma once

enum class DigitalClockView {
    NoButtons = 0,
    HourButtons = 1,
    MinuteButtons = 2,
    AllButtons = 3,
};
