// How things move in the lesson, with every timing in one place: clocks fly in and settle with an
// elastic swing, screen buttons slide up to their row from just below the bottom edge, a tapped clock
// grows, a right one glides or hops, the reference clock shakes at a wrong answer, star outlines fade
// in and out, the parts of a wrong set time glow or blink, and a lost level shows its right answer.
// Times are in seconds.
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
    // The choice clocks come one after another: the k-th (1..4) waits choiceWait(k).
    static constexpr float kChoiceWait = 0.8f;
    static constexpr float kChoiceWaitStep = 0.1f;
    static constexpr float kChoiceRunUp = 0.3f;
    [[nodiscard]] static constexpr float choiceWait(int k) {
        return kChoiceWait + kChoiceWaitStep * static_cast<float>(k + 1);
    }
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
    // The star outlines begin to fade in as the OK button reaches its row (kClockToSetWait +
    // kOkButtonLag + kSlide), while the clocks still swing onto their places; they are whole just
    // before the last choice clock settles. They fade when a star is lost.
    static constexpr float kOutlineWait = 1.9f;
    static constexpr float kOutlineFade = 0.6f;
    // The outline a wrong choice costs fades after this wait (a wrong set time costs it at once).
    static constexpr float kLostOutlineWait = 0.3f;
    // A tapped choice grows, over kTapGrow to kTapGrowScale times its size, before what follows the tap;
    // the reference clock's shake after a wrong choice waits for it.
    static constexpr float kTapGrow = 0.2f;
    static constexpr float kTapGrowScale = 1.2f;
    static constexpr float kShakeWait = kTapGrow;
    // Reward stars: those of a choice leave the wrong clocks one after another, those of a set time the
    // OK button; each fades in before its flight.
    static constexpr float kChoiceStarWait = 0.3f;
    static constexpr float kChoiceStarStep = 0.05f;
    static constexpr float kSetTimeStarStep = 0.4f;
    static constexpr float kStarAppear = 0.1f;

    // A wrong set time stays in view this long, its right part glowing, its wrong part blinking, before it
    // drops and the reference clock shakes.
    static constexpr float kMarkAnswer = 0.8f;
    // A lost level shows the right answer before its ending. The clock that showed it in a pick exercise
    // comes to the middle as it grows, pulses, and shrinks back to its size...
    static constexpr float kRightChoiceArrive = 0.5f;
    static constexpr float kRightChoicePulse = 0.3f;
    static constexpr int kRightChoicePulses = 2;
    static constexpr float kRightChoiceSettle = 0.3f;
    static constexpr float kRightChoiceShowing =
        kRightChoiceArrive + 2.0f * kRightChoicePulse * kRightChoicePulses + kRightChoiceSettle;
    // ...the analog clock to set turns its hands to the right time, the digital one counts to it.
    static constexpr float kTurnToRight = 1.4f;
    static constexpr float kCountToRight = 1.2f;

    // A wait, a short run-up and an elastic settle on `rest`: how every clock comes into view.
    [[nodiscard]] static mv::IntervalAction* flyIn(float wait, float runUp, mv::Point approach,
                                                   mv::Point rest);
    [[nodiscard]] static mv::IntervalAction* slideAfter(float wait, mv::Point to);
    // A button leaving its place for `to`, at once.
    [[nodiscard]] static mv::IntervalAction* slideOut(mv::Point to);
    // A tapped clock grows from `scale` to kTapGrowScale times that, then `then` runs.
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

    // `then` once a wrong set time's marks have shown.
    [[nodiscard]] static mv::IntervalAction* afterMarks(std::function<void()> then);
    // A mark on the part that was right lights up and fades; one on the part that was wrong blinks. Each
    // lasts kMarkAnswer and leaves the scene.
    [[nodiscard]] static mv::IntervalAction* glow();
    [[nodiscard]] static mv::IntervalAction* blink();
    // A hand turning a little to and fro about `rotation` and back onto it, within kMarkAnswer.
    [[nodiscard]] static mv::IntervalAction* wiggle(float rotation);
    // The right choice to `place`, growing, pulsing and back to `scale` there; then `then`.
    [[nodiscard]] static mv::IntervalAction* presentRight(mv::Point place, float scale,
                                                          std::function<void()> then);
    // `show` with the way to the right time, slow at both ends for the hands, steady for the digits;
    // then `then`.
    [[nodiscard]] static mv::IntervalAction* turnToRight(std::function<void(float)> show,
                                                         std::function<void()> then);
    [[nodiscard]] static mv::IntervalAction* countToRight(std::function<void(float)> show,
                                                          std::function<void()> then);
};
