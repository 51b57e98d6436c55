// The interface both clocks share: a normalised 24-hour time and the two callbacks the lesson listens to.
#pragma once

#include <functional>

class Clock {
public:
    // The change a drag in progress would make (the digital clock always reports zeros), and whether the
    // change has ended.
    using MovedCallback = std::function<void(int minuteDelta, int hourDelta, bool finished)>;
    // A tap on the whole clock; minute first, then hour.
    using PressedCallback = std::function<void(int minute, int hour)>;

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;

    virtual void updateTimeView() = 0;
    virtual void setTouchEnabled(bool enabled) = 0;
    virtual void setControlsTouchEnabled(bool enabled) = 0;

    // Both end with one redraw, also when the time does not change.
    void setTime(int hour, int minute);
    void add(int hours, int minutes);
    void getTime(int& hour, int& minute) const;
    // Normalises without redrawing: minutes carry into hours, the day wraps.
    void justifyTime();

    void setMovedCallback(MovedCallback callback) { movedCallback_ = std::move(callback); }
    void setPressedCallback(PressedCallback callback) { pressedCallback_ = std::move(callback); }

protected:
    void notifyMoved(int minuteDelta, int hourDelta, bool finished) const;
    void notifyPressed() const;

    int hour_ = 0;
    int minute_ = 0;

private:
    MovedCallback movedCallback_;
    PressedCallback pressedCallback_;
};
