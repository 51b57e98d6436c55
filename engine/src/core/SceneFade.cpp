// The fade through white between scenes.
#include "SceneFade.h"

#include <algorithm>
#include <cmath>

namespace mv {

// Each advance() adds frame time, refreshes the overlay and reports the midpoint once, when the
// overlay is at its whitest.
SceneFade::SceneFade(Scene* next, float duration)
    : next_(next), overlay_(ColorLayer::create({255, 255, 255, 0})), duration_(std::max(duration, 0.0f)) {}

bool SceneFade::advance(float dt) {
    elapsed_ = std::min(elapsed_ + dt, duration_);
    updateOverlay();
    if (!switched_ && elapsed_ * 2.0f >= duration_) {
        switched_ = true;
        return true;
    }
    return false;
}

void SceneFade::updateOverlay() {
    float half = duration_ / 2.0f;
    // With a duration of 2, elapsed times 0.5 and 1.5 both give 0.5, an opacity of 128. A zero
    // duration never whitens.
    float whiteness =
        half <= 0.0f ? 0.0f : (elapsed_ <= half ? elapsed_ / half : (duration_ - elapsed_) / half);
    overlay_->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(whiteness, 0.0f, 1.0f) * 255.0f)));
}

}  // namespace mv
