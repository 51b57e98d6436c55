// The particle effects of the lesson besides the scenes' shared white puff: a grey shower where a wrong
// clock falls away, a burst of little stars where a star lands, and the trail of sparks a flying star
// leaves behind.
#pragma once

#include "engine/particles/ParticleSettings.h"

class LessonEmitters {
public:
    [[nodiscard]] static mv::ParticleSettings drop();
    [[nodiscard]] static mv::ParticleSettings spark();
    // Born around the star's middle (in the star's own coordinates) and left where they were born.
    [[nodiscard]] static mv::ParticleSettings trail();
};
