// The hold button: a plain button for the touch and its looks, a ring for the time held, and the
// per-frame update that fills, fires and empties.
#include "engine/ui/HoldButton.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Ref.h"

namespace mv {

namespace {
// Frame times summed in floating point may fall a hair short of the hold time in the frame that
// reaches it; within this slack the hold counts as complete in that frame.
constexpr double kDueSlack = 1e-4;
}  // namespace

HoldButton* HoldButton::create(const ButtonStyle& button, const RingStyle& ring, float holdSeconds) {
    auto* hold = new HoldButton();
    return adopt(hold, hold->initWith(button, ring, holdSeconds));
}

bool HoldButton::initWith(const ButtonStyle& button, const RingStyle& ring, float holdSeconds) {
    MV_ASSERT(holdSeconds > 0.0f, "a hold button needs a hold time");
    holdSeconds_ = holdSeconds;
    button_ = Button::create(button);
    ring_ = ProgressRing::create(ring);
    if (!button_ || !ring_) {
        return false;
    }
    const Size buttonSize = button_->getContentSize();
    const float side = std::max({buttonSize.width, buttonSize.height, ring_->getContentSize().width});
    setContentSize({side, side});
    setAnchorPoint(Point(0.5f, 0.5f));
    const Point centre{side * 0.5f, side * 0.5f};
    button_->setPosition(centre);
    ring_->setPosition(centre);
    addChild(ring_);
    addChild(button_);
    scheduleUpdate();
    return true;
}

void HoldButton::update(float dt) {
    // The button shows its pressed look exactly while a finger it took is down on it.
    const bool pressed = button_->isHighlighted() && button_->isTouchable();
    if (pressed && !pressed_) {
        heldFor_ = 0.0;
        fired_ = false;
    }
    pressed_ = pressed;
    if (!pressed) {
        const float emptied = dt / kEmptySeconds;
        ring_->setProgress(ring_->getProgress() - emptied);
        return;
    }
    heldFor_ += dt;
    ring_->setProgress(static_cast<float>(heldFor_ / holdSeconds_));
    if (!fired_ && heldFor_ >= holdSeconds_ - kDueSlack) {
        fired_ = true;
        ring_->setProgress(1.0f);
        notifyHeld();
    }
}

void HoldButton::notifyHeld() {
    if (!handler_) {
        return;
    }
    // The handler may remove this button or replace the scene; keep both alive until it returns.
    Ref<HoldButton> self(this);
    Handler handler = handler_;
    handler(this);
}

}  // namespace mv
