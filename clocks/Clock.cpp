// The clock's time model: a 24-hour day with no date, normalised after every change.
#include "clocks/Clock.h"

namespace {
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
}  // namespace

void Clock::setTime(int hour, int minute) {
    hour_ = hour;
    minute_ = minute;
    justifyTime();
    updateTimeView();
}

void Clock::add(int hours, int minutes) {
    setTime(hour_ + hours, minute_ + minutes);
}

void Clock::getTime(int& hour, int& minute) const {
    hour = hour_;
    minute = minute_;
}

void Clock::justifyTime() {
    if (minute_ < 0 || minute_ >= kMinutesPerHour) {
        hour_ += minute_ / kMinutesPerHour;
        minute_ %= kMinutesPerHour;
        if (minute_ < 0) {
            minute_ += kMinutesPerHour;
            --hour_;
        }
    }
    if (hour_ < 0 || hour_ >= kHoursPerDay) {
        hour_ %= kHoursPerDay;
        if (hour_ < 0) {
            hour_ += kHoursPerDay;
        }
    }
}

// The listener may take the clock out of the scene, which destroys the stored callback while it runs;
// a copy keeps what it captured alive until it returns.
void Clock::notifyMoved(int minuteDelta, int hourDelta, bool finished) const {
    if (movedCallback_) {
        MovedCallback callback = movedCallback_;
        callback(minuteDelta, hourDelta, finished);
    }
}

void Clock::notifyPressed() const {
    if (pressedCallback_) {
        PressedCallback callback = pressedCallback_;
        callback(minute_, hour_);
    }
}
