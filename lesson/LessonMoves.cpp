// The lesson's moves.
#include "lesson/LessonMoves.h"

#include <utility>
#include <vector>

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Ease.h"

namespace {

constexpr float kElasticPeriod = 0.3f;
constexpr float kTapGrowth = 1.2f;
constexpr float kTapGrow = 0.2f;
constexpr float kGlide = 1.5f;
constexpr float kGlideRate = 4.0f;
constexpr float kHopHeight = 50.0f;
constexpr float kHopUp = 0.15f;
constexpr float kHopUpRate = 4.0f;
constexpr float kHopDown = 0.8f;
constexpr float kShakeReach = 10.0f;
constexpr float kShakeSwing = 0.1f;
constexpr int kShakeSwings = 4;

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
        mv::ScaleTo::create(kTapGrow, kTapGrowth * scale),
        mv::CallFunc::create(std::move(then)),
    });
}

mv::IntervalAction* LessonMoves::glideTo(mv::Point to) {
    return mv::easeInOut(mv::MoveTo::create(kGlide, to), kGlideRate);
}

mv::IntervalAction* LessonMoves::hop() {
    return mv::Sequence::create({
        mv::easeOut(mv::MoveBy::create(kHopUp, {0.0f, kHopHeight}), kHopUpRate),
        mv::easeBounceOut(mv::MoveBy::create(kHopDown, {0.0f, -kHopHeight})),
    });
}

mv::IntervalAction* LessonMoves::shake(mv::Point place, float wait, std::function<void()> then) {
    mv::Point right = place + mv::Point(kShakeReach, 0.0f);
    mv::Point left = place - mv::Point(kShakeReach, 0.0f);
    std::vector<mv::IntervalAction*> shake{mv::Wait::create(wait)};
    shake.push_back(mv::Repeat::create(
        mv::Sequence::create({mv::MoveTo::create(kShakeSwing, right), mv::MoveTo::create(kShakeSwing, left)}),
        kShakeSwings));
    shake.push_back(mv::MoveTo::create(kShakeSwing, place));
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
