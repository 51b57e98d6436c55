// A push button: a normal and a pressed image, an optional title, and touch events for a handler.
//
// A button claims a touch that begins on it while it is bright, enabled and visible, shows its pressed
// image while the finger stays on it, and reports Ended only for a touch that ends on it while it is
// still bright, enabled and visible; any other end of a claimed touch is reported as Cancelled. A button
// that is not bright is drawn grey; a disabled one keeps its look. Neither claims touches, so they reach
// what lies behind. Inside a scroll view, a drag hands the touch to the scroll view (Cancelled).
// Enter or Space on a focused button (engine/Focus.h) go down and up as a finger does, with the same
// events.
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Pressable.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace mv {

class TouchInterceptor;
class TouchListener;

struct ButtonStyle {
    std::string normalImage;
    std::string pressedImage;  // empty: the normal image, darkened while pressed
    std::string title;         // empty: no title label
    LabelStyle titleStyle;
};

class Button : public Node, public Pressable {
public:
    enum class Event { Began, Moved, Ended, Cancelled };
    using Handler = std::function<void(Button* sender, Event event)>;

    static Button* create(const ButtonStyle& style);
    static Button* create(const std::string& normalImage, const std::string& pressedImage = {});

    void setTouchHandler(Handler handler) { handler_ = std::move(handler); }

    // Makes the title label on first use, centred in the button; place it with getTitleLabel().
    void setTitleText(const std::string& text);
    // Font, size, colour and area of the title; an existing title keeps its text and place.
    void setTitleStyle(const LabelStyle& style);
    // Null until the button has a title.
    [[nodiscard]] Label* getTitleLabel() const { return title_.get(); }

    // Bright is the usual state; not bright shows grey and ignores touches (a locked choice).
    void setBright(bool bright);
    [[nodiscard]] bool isBright() const { return bright_; }
    // Disabled ignores touches and keeps its look (a button on its way out).
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Whether a touch may press it now: bright, enabled and visible with all its ancestors.
    [[nodiscard]] bool isTouchable() const;
    // The finger is down on it: the pressed look shows.
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }

    // Whether the world point lies on the button (and not clipped away by a scroll view around it).
    [[nodiscard]] bool hitTest(Point world) const;

    // [SECTION] Pressable
    // A press by key while no finger holds it.
    [[nodiscard]] bool isPressable() const override { return isTouchable(); }
    void pressBegan() override;
    void pressEnded(bool cancelled) override;
    [[nodiscard]] FocusShape focusShape() const override { return FocusShape::around(*this); }

protected:
    Button() = default;
    bool initWithStyle(const ButtonStyle& style);

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    // Stops following the touch, shows the normal look and reports Cancelled.
    void dropTouch();
    void notify(Event event);
    void setHighlighted(bool highlighted);
    void updateLook();
    [[nodiscard]] TouchInterceptor* interceptor() const;

    Ref<Sprite> normal_;
    Ref<Sprite> pressed_;
    Ref<Texture> normalTexture_;
    Ref<Label> title_;
    Color3B titleColor_ = kWhite3B;
    LabelStyle titleStyle_;
    Handler handler_;
    bool bright_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;    // following a touch it claimed
    bool handedOver_ = false;  // the touch now belongs to the scroll view around it
    bool keyDown_ = false;     // pressed by a key that has not come up yet
};

}  // namespace mv
