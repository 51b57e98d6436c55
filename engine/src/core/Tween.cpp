// Hands an action's progress to a function.
#include "engine/Tween.h"

namespace mv {

Tween* Tween::create(float duration, std::function<void(float progress)> apply) {
    return adopt(new Tween(duration, std::move(apply)), true);
}

void Tween::update(float t) {
    if (apply_) {
        apply_(t);
    }
}

}  // namespace mv
