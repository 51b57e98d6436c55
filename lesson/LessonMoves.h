// How things move in the lesson, with every timing in one place: clocks fly in and settle with an
// elastic swing, screen buttons slide up to their row from just below the bottom edge, a tapped clock
// grows, a right one glides or hops, the reference clock shakes at a wrong answer, star outlines fade
// in and out. Times are in seconds.
#pragma once

#include <functional>

#include "engine/IntervalAction.h"
#include "engine/Math.h"

class LessonMoves {
public:
    // Where the screen buttons rest, and how far off the edge they wait.
    static constexpr float kButtonRow = 50.0f;
    static constexpr float kBelowScreen = -50.0f;

    // Every clock's elastic settle on its place, after its run-up.
    static constexpr float kSettle = 1.0f;
    // The reference clock: a wait, then a run-up to just above its place.
    static constexpr float kReferenceWait = 0.2f;
    static constexpr float kReferenceRunUp = 0.2f;
    // The choice clocks come one after another: the k-th (1..4) waits kChoiceWait + kChoiceWaitStep (k + 1).
    static constexpr float kChoiceWait = 0.8f;
    static constexpr float kChoiceWaitStep = 0.1f;
    static constexpr float kChoiceRunUp = 0.3f;
    // The clock to set comes after the reference clock, and the OK button a little after it.
    static constexpr float kClockToSetWait = 1.1f;
    static constexpr float kClockToSetRunUp = 0.2f;
    static constexpr float kOkButtonLag = 0.4f;
    // A screen button's slide into or out of its place.
    static constexpr float kSlide = 0.4f;
    // The ending buttons, one after another: replay, back, next.
    static constexpr float kReplayWait = 0.8f;
    static constexpr float kBackWait = 1.0f;
    static constexpr float kNextWait = 1.2f;
    // The star outlines appear once the clocks have settled, and fade when a star is lost.
    static constexpr float kOutlineWait = 1.9f;
    static constexpr float kOutlineFade = 0.6f;
    // The outline a wrong choice costs fades after this wait (a wrong set time costs it at once).
    static constexpr float kLostOutlineWait = 0.3f;
    // The reference clock's shake after a wrong choice waits for the tapped clock to grow first.
    static constexpr float kShakeWait = 0.2f;
    // Reward stars: those of a choice leave the wrong clocks one after another, those of a set time the
    // OK button; each fades in before its flight.
    static constexpr float kChoiceStarWait = 0.3f;
    static constexpr float kChoiceStarStep = 0.05f;
    static constexpr float kSetTimeStarStep = 0.4f;
    static constexpr float kStarAppear = 0.1f;

    // A wait, a short run-up and an elastic settle on `rest`: how every clock comes into view.
    [[nodiscard]] static mv::IntervalAction* flyIn(float wait, float runUp, mv::Point approach,
                                                   mv::Point rest);
    [[nodiscard]] static mv::IntervalAction* slideAfter(float wait, mv::Point to);
    // A button leaving its place for `to`, at once.
    [[nodiscard]] static mv::IntervalAction* slideOut(mv::Point to);
    // A tapped clock grows from `scale` by a fifth, then `then` runs.
    [[nodiscard]] static mv::IntervalAction* tapGrow(float scale, std::function<void()> then);
    // The right choice glides, slow at both ends, to where the clock to set would rest.
    [[nodiscard]] static mv::IntervalAction* glideTo(mv::Point to);
    // The clock set right jumps up and bounces back onto its place.
    [[nodiscard]] static mv::IntervalAction* hop();
    // Four swings to either side of `place` and back onto it, after `wait`; then `then`, when given.
    [[nodiscard]] static mv::IntervalAction* shake(mv::Point place, float wait, std::function<void()> then);
    [[nodiscard]] static mv::IntervalAction* outlineFadeIn();
    // Fades out after `wait` and leaves the scene.
    [[nodiscard]] static mv::IntervalAction* outlineFadeOut(float wait);
};
