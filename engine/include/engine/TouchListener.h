// A single-touch listener bound to a node (Node::addTouchListener). Listeners are asked front-most
// first; a listener that returns true from onBegan claims the touch and gets its moves and its end
// or cancellation; with swallowing on, no listener behind it sees the touch at all. It holds one finger
// at a time: while it holds one, other fingers pass it by.
#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/Touch.h"

namespace mv {

class TouchListener : public Object {
public:
    static TouchListener* create();

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    [[nodiscard]] bool swallowsTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

private:
    TouchListener() = default;
    bool swallow_ = false;
    bool enabled_ = true;
};

}  // namespace mv
