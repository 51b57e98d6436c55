// The lesson's moves.
#include "lesson/LessonMoves.h"

#include <utility>
#include <vector>

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Ease.h"

namespace {

// Builds the lesson's movements by chaining small engine actions into sequences, which the methods
// return without starting. Callers supply places, scales and waits; the durations come from the
// constants here and in the header. Where a method takes `then`, it goes last in the sequence, so
// the lesson moves on only once the movement has finished. The marks on a wrong set time share one
// time limit, kMarkAnswer, which two static_asserts guard.
constexpr float kElasticPeriod = 0.3f;
constexpr float kGlide = 1.5f;
constexpr float kGlideRate = 4.0f;
constexpr float kHopHeight = 50.0f;
constexpr float kHopUp = 0.15f;
constexpr float kHopUpRate = 4.0f;
constexpr float kHopDown = 0.8f;
constexpr float kShakeReach = 10.0f;
constexpr float kShakeSwing = 0.1f;
constexpr int kShakeSwings = 4;
constexpr float kGlowUp = 0.15f;
constexpr float kGlowDown = 0.25f;
constexpr float kBlinkHalf = 0.1f;
// Four blinks of two 0.1 s halves fill the 0.8 s of kMarkAnswer completely, so a fifth would not
// compile.
constexpr int kBlinks = 4;
constexpr float kWiggleReach = 12.0f;
constexpr float kWiggleSwing = 0.1f;
constexpr int kWiggles = 3;
constexpr float kRightChoiceGrowth = 1.5f;
// Relative to the clock's own scale, like the growth above: a clock at 0.5 grows to 0.75, pulses
// up to 0.825 and ends at 0.5 again.
constexpr float kRightChoicePulseGrowth = 1.65f;
constexpr float kRightChoiceRate = 2.0f;
constexpr float kTurnRate = 2.0f;

}  // namespace

mv::IntervalAction* LessonMoves::flyIn(float wait, float runUp, mv::Point approach, mv::Point rest) {
    return mv::Sequence::create({
        mv::Wait::create(wait),
        mv::MoveTo::create(runUp, approach),
        mv::easeElasticOut(mv::MoveTo::create(kSettle, rest), kElasticPeriod),
    });
}

mv::IntervalAction* LessonMoves::slideAfter(float wait, mv::Point to) {
    return mv::Sequence::create({mv::Wait::create(wait), mv::MoveTo::create(kSlide, to)});
}

mv::IntervalAction* LessonMoves::slideOut(mv::Point to) {
    return mv::MoveTo::create(kSlide, to);
}

mv::IntervalAction* LessonMoves::tapGrow(float scale, std::function<void()> then) {
    return mv::Sequence::create({
        mv::ScaleTo::create(kTapGrow, kTapGrowScale * scale),
        mv::CallFunc::create(std::move(then)),
    });
}

mv::IntervalAction* LessonMoves::glideTo(mv::Point to) {
    return mv::easeInOut(mv::MoveTo::create(kGlide, to), kGlideRate);
}

// Both moves are relative and cancel out, 50 up and 50 down, so no place has to be passed in. The
// clock lands where it stood when the hop began, after 0.95 s in all.
mv::IntervalAction* LessonMoves::hop() {
    return mv::Sequence::create({
        mv::easeOut(mv::MoveBy::create(kHopUp, {0.0f, kHopHeight}), kHopUpRate),
        mv::easeBounceOut(mv::MoveBy::create(kHopDown, {0.0f, -kHopHeight})),
    });
}

mv::IntervalAction* LessonMoves::shake(mv::Point place, float wait, std::function<void()> then) {
    // The swings go to absolute points on either side of `place`, so they can't add up to a drift,
    // and the clock ends on `place` even if it was slightly off when the shake began.
    mv::Point right = place + mv::Point(kShakeReach, 0.0f);
    mv::Point left = place - mv::Point(kShakeReach, 0.0f);
    std::vector<mv::IntervalAction*> shake{mv::Wait::create(wait)};
    shake.push_back(mv::Repeat::create(
        mv::Sequence::create({mv::MoveTo::create(kShakeSwing, right), mv::MoveTo::create(kShakeSwing, left)}),
        kShakeSwings));
    // The last swing ended on the left, so one more move brings the clock back. Without the wait,
    // the shake takes nine moves of 0.1 s, 0.9 s.
    shake.push_back(mv::MoveTo::create(kShakeSwing, place));
    // An empty `then` is allowed here and adds no step; the other methods that take one pass it on
    // unchecked.
    if (then) {
        shake.push_back(mv::CallFunc::create(std::move(then)));
    }
    return mv::Sequence::create(shake);
}

mv::IntervalAction* LessonMoves::outlineFadeIn() {
    return mv::Sequence::create({mv::Wait::create(kOutlineWait), mv::FadeIn::create(kOutlineFade)});
}

mv::IntervalAction* LessonMoves::outlineFadeOut(float wait) {
    return mv::Sequence::create(
        {mv::Wait::create(wait), mv::FadeOut::create(kOutlineFade), mv::RemoveSelf::create()});
}

// Waits as long as glow() and blink() last, so `then` comes as the marks finish.
mv::IntervalAction* LessonMoves::afterMarks(std::function<void()> then) {
    return mv::Sequence::create({mv::Wait::create(kMarkAnswer), mv::CallFunc::create(std::move(then))});
}

mv::IntervalAction* LessonMoves::glow() {
    return mv::Sequence::create({
        mv::FadeTo::create(kGlowUp, 255),
        mv::Wait::create(kMarkAnswer - kGlowUp - kGlowDown),
        mv::FadeTo::create(kGlowDown, 0),
        mv::RemoveSelf::create(),
    });
}

mv::IntervalAction* LessonMoves::blink() {
    static_assert(2.0f * kBlinkHalf * kBlinks <= kMarkAnswer);
    return mv::Sequence::create({
        mv::Repeat::create(
            mv::Sequence::create({mv::FadeTo::create(kBlinkHalf, 255), mv::FadeTo::create(kBlinkHalf, 0)}),
            kBlinks),
        mv::RemoveSelf::create(),
    });
}

mv::IntervalAction* LessonMoves::wiggle(float rotation) {
    // Counts two swings for each wiggle plus the one back to `rotation`: 7 x 0.1 = 0.7 s. There is
    // no RemoveSelf at the end, since the hand stays on its clock.
    static_assert(kWiggleSwing * (2 * kWiggles + 1) <= kMarkAnswer);
    return mv::Sequence::create({
        mv::Repeat::create(
            mv::Sequence::create({mv::RotateTo::create(kWiggleSwing, rotation + kWiggleReach),
                                  mv::RotateTo::create(kWiggleSwing, rotation - kWiggleReach)}),
            kWiggles),
        mv::RotateTo::create(kWiggleSwing, rotation),
    });
}

mv::IntervalAction* LessonMoves::presentRight(mv::Point place, float scale, std::function<void()> then) {
    float grown = kRightChoiceGrowth * scale;
    // The steps add up to kRightChoiceShowing: 0.5 arriving, two pulses of 0.6 and 0.3 settling
    // make 2 s. A step added here has to be added to that sum too.
    return mv::Sequence::create({
        mv::Parallel::create({
            mv::easeInOut(mv::MoveTo::create(kRightChoiceArrive, place), kRightChoiceRate),
            mv::ScaleTo::create(kRightChoiceArrive, grown),
        }),
        mv::Repeat::create(mv::Sequence::create({
                               mv::ScaleTo::create(kRightChoicePulse, kRightChoicePulseGrowth * scale),
                               mv::ScaleTo::create(kRightChoicePulse, grown),
                           }),
                           kRightChoicePulses),
        mv::ScaleTo::create(kRightChoiceSettle, scale),
        mv::CallFunc::create(std::move(then)),
    });
}

mv::IntervalAction* LessonMoves::turnToRight(std::function<void(float)> show, std::function<void()> then) {
    return mv::Sequence::create({
        mv::easeInOut(mv::Tween::create(kTurnToRight, std::move(show)), kTurnRate),
        mv::CallFunc::create(std::move(then)),
    });
}

mv::IntervalAction* LessonMoves::countToRight(std::function<void(float)> show, std::function<void()> then) {
    return mv::Sequence::create({
        mv::Tween::create(kCountToRight, std::move(show)),
        mv::CallFunc::create(std::move(then)),
    });
}
