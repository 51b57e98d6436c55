// The button's looks and its touch sequence.
#include "engine/ui/Button.h"

#include "engine/Assert.h"
#include "engine/TouchListener.h"
#include "engine/ui/GreyLook.h"
#include "engine/ui/TouchInterceptor.h"

namespace mv {

namespace {

// Without a pressed image the normal one is drawn this much darker while pressed.
constexpr Color3B kPressedTint{190, 190, 190};

}  // namespace

Button* Button::create(const ButtonStyle& style) {
    auto* button = new Button();
    return adopt(button, button->initWithStyle(style));
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage) {
    ButtonStyle style;
    style.normalImage = normalImage;
    style.pressedImage = pressedImage;
    return create(style);
}

// The normal sprite gives the button its size and centre, so it is made first; if that fails, the
// method returns false before any child or listener is added.
bool Button::initWithStyle(const ButtonStyle& style) {
    MV_ASSERT(!style.normalImage.empty(), "a button needs a normal image");
    normal_ = Sprite::create(style.normalImage);
    if (!normal_) {
        return false;
    }
    // updateLook swaps a grey texture into the sprite, so the original is kept here to derive the
    // grey from and to switch back to.
    normalTexture_ = normal_->getTexture();
    const Size size = normal_->getContentSize();
    setContentSize(size);
    setAnchorPoint(Point(0.5f, 0.5f));
    const Point center(size.width * 0.5f, size.height * 0.5f);
    normal_->setAnchorPoint(Point(0.5f, 0.5f));
    normal_->setPosition(center);
    addChild(normal_);
    if (!style.pressedImage.empty()) {
        pressed_ = Sprite::create(style.pressedImage);
        pressed_->setAnchorPoint(Point(0.5f, 0.5f));
        pressed_->setPosition(center);
        pressed_->setVisible(false);
        addChild(pressed_);
    }
    titleStyle_ = style.titleStyle;
    if (!style.title.empty()) {
        setTitleText(style.title);
    }

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener->onMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener->onEnded = [this](const Touch& touch) { touchEnded(touch); };
    listener->onCancelled = [this](const Touch& touch) { touchCancelled(touch); };
    addTouchListener(listener);
    return true;
}

// An existing label only gets the new string and keeps its position and colour. The first call
// makes the label, centres it and, through updateLook, greys it if the button is not bright.
void Button::setTitleText(const std::string& text) {
    if (title_) {
        title_->setString(text);
        return;
    }
    title_ = Label::create(text, titleStyle_);
    if (!title_) {
        return;
    }
    titleColor_ = titleStyle_.color;
    title_->setAnchorPoint(Point(0.5f, 0.5f));
    title_->setPosition(Point(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(title_, 1);
    updateLook();
}

void Button::setTitleStyle(const LabelStyle& style) {
    titleStyle_ = style;
    if (!title_) {
        return;
    }
    // A label keeps its font for life: a new style makes a new label in the old one's place.
    const std::string text = title_->getString();
    const Point position = title_->getPosition();
    title_->removeFromParent();
    // With title_ still set, setTitleText would only change the string of the removed label. The
    // new label starts centred, so the earlier position is put back afterwards.
    title_.reset();
    setTitleText(text);
    if (title_) {
        title_->setPosition(position);
    }
}

void Button::setBright(bool bright) {
    if (bright_ == bright) {
        return;
    }
    bright_ = bright;
    updateLook();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
}

// setEnabled(false) stops touches without changing the looks, while setBright(false) does both.
bool Button::isTouchable() const {
    return bright_ && enabled_ && isVisibleInTree();
}

// The point must lie in the button's own box, and every TouchInterceptor among its ancestors must
// admit it, not just the nearest one that interceptor() returns.
bool Button::hitTest(Point world) const {
    const Point local = convertToNodeSpace(world);
    if (!Rect{Point(0.0f, 0.0f), getContentSize()}.contains(local)) {
        return false;
    }
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* container = dynamic_cast<const TouchInterceptor*>(node);
        if (container && !container->admitsTouch(world)) {
            return false;
        }
    }
    return true;
}

// Returning true claims the touch. The flags are set only after the container has agreed, so a
// refusal leaves the button unchanged and the handler uncalled.
bool Button::touchBegan(const Touch& touch) {
    if (!isTouchable() || !hitTest(touch.getLocation())) {
        return false;
    }
    TouchInterceptor* container = interceptor();
    if (container && !container->childTouchBegan(touch)) {
        return false;  // the container follows another finger
    }
    tracking_ = true;
    handedOver_ = false;
    setHighlighted(true);
    notify(Event::Began);
    return true;
}

void Button::touchMoved(const Touch& touch) {
    TouchInterceptor* container = interceptor();
    // After a handover the button only forwards moves to the container; its own press has already
    // ended with Cancelled.
    if (handedOver_) {
        if (container) {
            container->childTouchMoved(touch);
        }
        return;
    }
    if (!tracking_) {
        return;
    }
    if (container && container->childTouchMoved(touch)) {
        handedOver_ = true;
        dropTouch();
        return;
    }
    // A finger that slides off the button loses the highlight but stays tracked, so sliding back
    // restores it.
    setHighlighted(hitTest(touch.getLocation()));
    notify(Event::Moved);
}

void Button::touchEnded(const Touch& touch) {
    TouchInterceptor* container = interceptor();
    // A container that was told of the touch's start must also hear its end, even after a
    // handover, when tracking_ is already false.
    if (container && (tracking_ || handedOver_)) {
        container->childTouchEnded(touch);
    }
    handedOver_ = false;
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    setHighlighted(false);
    // Touchability is checked again at release: a button disabled during the press, or a finger
    // lifted outside it, reports Cancelled instead of Ended.
    notify(isTouchable() && hitTest(touch.getLocation()) ? Event::Ended : Event::Cancelled);
}

void Button::touchCancelled(const Touch& touch) {
    TouchInterceptor* container = interceptor();
    if (container && (tracking_ || handedOver_)) {
        container->childTouchCancelled(touch);
    }
    handedOver_ = false;
    if (tracking_) {
        dropTouch();
    }
}

// Starts a press without a touch. It is ignored while a finger is tracked or an earlier press is
// still down, so repeated calls send one Began.
void Button::pressBegan() {
    if (tracking_ || keyDown_ || !isTouchable()) {
        return;
    }
    keyDown_ = true;
    setHighlighted(true);
    notify(Event::Began);
}

void Button::pressEnded(bool cancelled) {
    if (!keyDown_) {
        return;
    }
    keyDown_ = false;
    setHighlighted(false);
    notify(!cancelled && isTouchable() ? Event::Ended : Event::Cancelled);
}

void Button::dropTouch() {
    tracking_ = false;
    setHighlighted(false);
    notify(Event::Cancelled);
}

void Button::notify(Event event) {
    if (!handler_) {
        return;
    }
    // The handler may remove the button or replace the scene; keep both alive until it returns.
    Ref<Button> self(this);
    // The call runs on a copy, so a handler that replaces handler_ does not destroy the function
    // that is still running.
    Handler handler = handler_;
    handler(this, event);
}

void Button::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) {
        return;
    }
    highlighted_ = highlighted;
    updateLook();
}

void Button::updateLook() {
    const bool showPressed = highlighted_ && pressed_;
    // The whole look is derived from the flags here. While highlighted, a pressed image replaces
    // the normal one; without a pressed image the normal sprite stays visible and is tinted.
    normal_->setVisible(!showPressed);
    if (pressed_) {
        pressed_->setVisible(showPressed);
    }
    normal_->setTexture(bright_ ? normalTexture_.get() : greyTexture(*normalTexture_));
    normal_->setColor(highlighted_ && !pressed_ ? kPressedTint : kWhite3B);
    if (title_) {
        title_->setTextColor(bright_ ? titleColor_ : greyColor(titleColor_));
    }
}

TouchInterceptor* Button::interceptor() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* container = dynamic_cast<TouchInterceptor*>(node)) {
            return container;
        }
    }
    return nullptr;
}

}  // namespace mv
