// A button that acts only when held: a ring around it fills while the finger stays on it, and once it
// has been held for the whole time the handler runs, once per press. Lifting or sliding off early does
// nothing and the ring visibly empties; the next press starts from nothing. The guard parents expect
// before an action a child should not trigger by a tap. Enter or Space held on it fill it alike.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Pressable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressRing.h"

namespace mv {

class HoldButton : public Node, public Pressable {
public:
    using Handler = std::function<void(HoldButton* sender)>;

    // How long an early lift takes to empty a full ring.
    static constexpr float kEmptySeconds = 0.3f;

    // The node's position is the button's centre, which is also the ring's.
    static HoldButton* create(const ButtonStyle& button, const RingStyle& ring, float holdSeconds);

    void setHeldHandler(Handler handler) { handler_ = std::move(handler); }
    // Disabled ignores touches (what lies behind gets them) and stops filling.
    void setEnabled(bool enabled) { button_->setEnabled(enabled); }
    [[nodiscard]] bool isEnabled() const { return button_->isEnabled(); }

    [[nodiscard]] ProgressRing* getRing() const { return ring_; }
    // The button inside, for its title.
    [[nodiscard]] Button* getButton() const { return button_; }

    // [SECTION] Pressable
    // A key held down holds the button as a finger does.
    [[nodiscard]] bool isPressable() const override { return button_->isPressable(); }
    void pressBegan() override { button_->pressBegan(); }
    void pressEnded(bool cancelled) override { button_->pressEnded(cancelled); }
    [[nodiscard]] FocusShape focusShape() const override { return FocusShape::around(*this); }

    void update(float dt) override;

protected:
    HoldButton() = default;
    bool initWith(const ButtonStyle& button, const RingStyle& ring, float holdSeconds);

private:
    void notifyHeld();

    Button* button_ = nullptr;  // children: the scene graph keeps them
    ProgressRing* ring_ = nullptr;
    Handler handler_;
    float holdSeconds_ = 0.0f;
    double heldFor_ = 0.0;  // of the current press; double so that 120 frames of 1/60 s make 2 s
    bool pressed_ = false;
    bool fired_ = false;  // this press has run the handler
};

}  // namespace mv
