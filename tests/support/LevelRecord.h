// A level record of a type and its ranges, the rest left as a new record has it: the cases the state
// and clocks tests build levels from.
#pragma once

#include "state/LevelDescription.h"

namespace test_support {

inline LevelDescription level(LevelType type, int hourFrom, int hourTo, int minuteFrom = 0, int minuteTo = 0,
                              int minuteStep = 0) {
    LevelDescription description;
    description.type = type;
    description.hourFrom = hourFrom;
    description.hourTo = hourTo;
    description.minuteFrom = minuteFrom;
    description.minuteTo = minuteTo;
    description.minuteStep = minuteStep;
    return description;
}

}  // namespace test_support
