// The lesson's moves into view.
#include "lesson/LessonMoves.h"

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Ease.h"

namespace {

constexpr float kElasticPeriod = 0.3f;

}  // namespace

// The whole move lasts wait + runUp + 1 seconds. Only the last leg is elastic: it swings past
// `rest` before settling, so `approach` sets the direction from which the clock arrives.
mv::IntervalAction* LessonMoves::flyIn(float wait, float runUp, mv::Point approach, mv::Point rest) {
    return mv::Sequence::create({
        mv::Wait::create(wait),
        mv::MoveTo::create(runUp, approach),
        mv::easeElasticOut(mv::MoveTo::create(1.0f, rest), kElasticPeriod),
    });
}

mv::IntervalAction* LessonMoves::slideAfter(float wait, mv::Point to) {
    return mv::Sequence::create({mv::Wait::create(wait), mv::MoveTo::create(0.4f, to)});
}
