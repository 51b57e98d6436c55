// The drag of one hand of the analog clock, kept apart from the node so its rules can be checked alone:
// which hand a finger grabs, where the hands point while the finger moves, and the time change it makes.
#pragma once

enum class ClockHand { None, Hour, Minute };

// The hands as the finger finds them when it comes down.
struct HandsOnFace {
    float hourRotation = 0.0f;
    float minuteRotation = 0.0f;
    bool hourVisible = true;
    bool minuteVisible = true;
    int hour = 0;
    int minute = 0;
};

// Where the hands point after a move, and whether the pending change differs from the previous move.
struct HandsWhileDragging {
    float hourRotation = 0.0f;
    float minuteRotation = 0.0f;
    bool deltasChanged = false;
};

// The change a finished drag applies to the time.
struct TimeChange {
    int hours = 0;
    int minutes = 0;
};

class HandDrag {
public:
    // `angle` is the finger's angle on the face, `radius` its distance from the centre in the face's own
    // units (unscaled), `scale` the face's as drawn. The finger takes the hand nearer to it by angle,
    // within a tolerance some fingers wide; the minute hand wins a tie.
    bool grab(float angle, float radius, float scale, const HandsOnFace& face);
    HandsWhileDragging moveTo(float angle);
    // Ends the drag and hands back the change it made; nothing when no hand was grabbed.
    TimeChange finish();

    [[nodiscard]] ClockHand grabbedHand() const { return grabbedHand_; }
    [[nodiscard]] int minuteDelta() const { return minuteDelta_; }
    [[nodiscard]] int hourDelta() const { return hourDelta_; }
    // Degrees taken off the hour hand's turn before it is rounded to whole hours.
    void setFixedHourDelta(float degrees) { fixedHourDelta_ = degrees; }

private:
    void startGrab(ClockHand hand, float angle, const HandsOnFace& face);

    ClockHand grabbedHand_ = ClockHand::None;
    float grabOffset_ = 0.0f;
    float lastAngle_ = 0.0f;
    float totalAngle_ = 0.0f;
    float hourRotationAtGrab_ = 0.0f;
    // The hour hand's rotation at the grab less the rotation the time gives it.
    float hourHandOffset_ = 0.0f;
    float hourRotation_ = 0.0f;
    float minuteRotation_ = 0.0f;
    int minuteDelta_ = 0;
    int hourDelta_ = 0;
    float fixedHourDelta_ = 0.0f;
};
