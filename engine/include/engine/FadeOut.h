// Fades a node out, to transparent.
#pragma once

#include "engine/FadeTo.h"

namespace mv {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    using FadeTo::FadeTo;
};

}  // namespace mv
