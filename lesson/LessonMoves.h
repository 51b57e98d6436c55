// How the lesson's clocks and buttons come into view: clocks fly in and settle with an elastic swing,
// screen buttons slide up to their row from just below the bottom edge.
#pragma once

#include "engine/Math.h"

namespace mv {
class IntervalAction;
}

class LessonMoves {
public:
    // Where the screen buttons rest, and how far off the edge they wait.
    static constexpr float kButtonRow = 50.0f;
    static constexpr float kBelowScreen = -50.0f;

    // A wait, a short run-up and an elastic settle on `rest`: how every clock comes into view.
    [[nodiscard]] static mv::IntervalAction* flyIn(float wait, float runUp, mv::Point approach,
                                                   mv::Point rest);
    [[nodiscard]] static mv::IntervalAction* slideAfter(float wait, mv::Point to);
};
