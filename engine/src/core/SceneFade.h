// A scene change through white: the old scene shows until half the time has passed, the screen is
// white at the middle, the new scene shows after.
#pragma once

#include "engine/ColorLayer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace mv {

class SceneFade {
public:
    SceneFade(Scene* next, float duration);

    // Advances the fade; true once, on the frame the new scene should take over.
    [[nodiscard]] bool advance(float dt);
    [[nodiscard]] bool isFinished() const { return elapsed_ >= duration_; }
    [[nodiscard]] bool hasSwitched() const { return switched_; }
    [[nodiscard]] Scene* next() const { return next_.get(); }
    // The white overlay at the current point of the fade.
    [[nodiscard]] ColorLayer& overlay() { return *overlay_; }

private:
    void updateOverlay();

    Ref<Scene> next_;
    Ref<ColorLayer> overlay_;
    float duration_;
    float elapsed_ = 0.0f;
    bool switched_ = false;
};

}  // namespace mv
