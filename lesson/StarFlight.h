// The flight of a reward star: an S-shaped path that swings to one side, then to the other, and speeds
// up towards the outline it fills; and the note each landing star rings.
#pragma once

#include <array>

#include "engine/Math.h"

namespace mv {
class IntervalAction;
}

class StarFlight {
public:
    // Before the whole flight is eased in; the legs take a quarter, a half and a quarter of it.
    static constexpr float kDuration = 1.5f;
    static constexpr float kRate = 3.0f;

    enum class Easing { Out, InOut, In };

    // One leg: a linear vertical move run together with an eased horizontal one.
    struct Leg {
        float duration = 0.0f;
        float rise = 0.0f;
        float sideways = 0.0f;
        Easing easing = Easing::Out;
    };

    // The sideways swing: 25..50 units, to either side by a coin toss of the 48-bit generator.
    [[nodiscard]] static float drawSwing();
    // Through the quarter point shifted by `swing` and the three-quarter point shifted back by it; the
    // legs add up to exactly `to - from`.
    [[nodiscard]] static std::array<Leg, 3> legs(mv::Point from, mv::Point to, float swing);
    // The legs as one action of relative moves, eased in as a whole.
    [[nodiscard]] static mv::IntervalAction* path(mv::Point from, mv::Point to, float swing);
    // The sound of the star with that index; null for an index with no note.
    [[nodiscard]] static const char* note(int index);
};
