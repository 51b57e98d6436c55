// The star's path and notes.
#include "lesson/StarFlight.h"

#include <vector>

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Ease.h"
#include "engine/Random.h"

namespace {

constexpr std::array<const char*, 3> kNotes = {
    "sound/xylophone-e1.mp3",
    "sound/xylophone-g.mp3",
    "sound/xylophone-c2.mp3",
};

// Wraps one sideways move in the easing its leg asks for. The return after the switch passes the
// action through uneased for a value outside the enumerators.
mv::IntervalAction* eased(mv::IntervalAction* action, StarFlight::Easing easing) {
    switch (easing) {
        case StarFlight::Easing::Out:
            return mv::easeOut(action, StarFlight::kRate);
        case StarFlight::Easing::InOut:
            return mv::easeInOut(action, StarFlight::kRate);
        case StarFlight::Easing::In:
            return mv::easeIn(action, StarFlight::kRate);
    }
    return action;
}

}  // namespace

float StarFlight::drawSwing() {
    float swing = mv::Random::uniformReal(25.0f, 50.0f);
    double toss = static_cast<double>(mv::Random::next48()) / 2147483648.0;
    return toss > 0.5 ? swing : -swing;
}

// From (0, 0) to (0, 400) with a swing of 30, the legs rise 100, 200 and 100 and move sideways 30,
// -60 and 30, which sums to (0, 400). Rise and duration are both split into quarter, half and
// quarter, so the vertical speed is the same in each leg.
std::array<StarFlight::Leg, 3> StarFlight::legs(mv::Point from, mv::Point to, float swing) {
    mv::Point middle = (from + to) / 2.0f;
    mv::Point quarter = (middle + from) / 2.0f;
    mv::Point threeQuarters = (middle + to) / 2.0f;
    float outX = quarter.x + swing;
    float backX = threeQuarters.x - swing;
    return {{
        {kDuration / 4.0f, quarter.y - from.y, outX - from.x, Easing::Out},
        {kDuration / 2.0f, threeQuarters.y - quarter.y, backX - outX, Easing::InOut},
        {kDuration / 4.0f, to.y - threeQuarters.y, to.x - backX, Easing::In},
    }};
}

mv::IntervalAction* StarFlight::path(mv::Point from, mv::Point to, float swing) {
    std::vector<mv::IntervalAction*> moves;
    for (const Leg& leg : legs(from, to, swing)) {
        // Both moves act on the same node at once, so they have to be relative: their offsets add
        // up, where two absolute moves would fight over the position. It also means the star must
        // stand at `from` when the action starts, or it ends off target by the same distance.
        moves.push_back(mv::Parallel::create({
            mv::MoveBy::create(leg.duration, {0.0f, leg.rise}),
            eased(mv::MoveBy::create(leg.duration, {leg.sideways, 0.0f}), leg.easing),
        }));
    }
    return mv::easeIn(mv::Sequence::create(moves), kRate);
}

const char* StarFlight::note(int index) {
    return index >= 0 && index < static_cast<int>(kNotes.size()) ? kNotes[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}
