// Fades a node in, to opaque.
#pragma once

#include "engine/FadeTo.h"

namespace mv {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    using FadeTo::FadeTo;
};

}  // namespace mv
