// The eases the game uses: actions that reshape the time of the action they wrap by a standard curve.
#pragma once

#include "engine/EaseAction.h"

namespace mv {

// Starts slowly and speeds up: time raised to `rate`.
EaseAction* easeIn(IntervalAction* action, float rate);
// Starts fast and slows down: time raised to 1 / `rate`.
EaseAction* easeOut(IntervalAction* action, float rate);
// Eases in over the first half and out over the second.
EaseAction* easeInOut(IntervalAction* action, float rate);
// Overshoots the end and swings into it; `period` is one swing's length, as a share of the duration.
EaseAction* easeElasticOut(IntervalAction* action, float period = 0.3f);
// Reaches the end and bounces back from it three times, lower each time.
EaseAction* easeBounceOut(IntervalAction* action);

}  // namespace mv
