// The digital clock.
#include "clocks/DigitalClock.h"

#include <cmath>
#include <string>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "state/Texts.h"

namespace {
constexpr const char* kFont = "fonts/foo_regular.ttf";
constexpr mv::Color3B kRed{255, 0, 0};
constexpr mv::Color3B kGrey{100, 100, 100};
constexpr mv::Color3B kButtonTitleColor{80, 80, 80};
constexpr float kButtonTitleSize = 40.0f;
// The button's image is 52 units square; scaled, its square is what a touch must land on.
constexpr float kButtonScale = DigitalClock::kButtonSize / 52.0f;

std::string digitImage(int digit) {
    return "img/d_" + std::to_string(digit) + ".png";
}

// AllButtons satisfies both this test and the one for minutes; NoButtons satisfies neither.
bool showsHourButtons(DigitalClockView view) {
    return view == DigitalClockView::HourButtons || view == DigitalClockView::AllButtons;
}

bool showsMinuteButtons(DigitalClockView view) {
    return view == DigitalClockView::MinuteButtons || view == DigitalClockView::AllButtons;
}
}  // namespace

DigitalClock* DigitalClock::create() {
    auto* clock = new DigitalClock();
    return adopt(clock, clock->init());
}

bool DigitalClock::init() {
    if (!Node::init()) {
        return false;
    }
    buildClock();
    return true;
}

// The order matters: setControlsTouchEnabled and updateAppearance dereference the four buttons,
// and updateTimeView the digits, so all of these must exist first.
void DigitalClock::buildClock() {
    addChild(mv::Sprite::create("img/d_clc_bg.png"));
    // Index 0 holds the tens and index 1 the units, which updateTimeView relies on. The pairs
    // mirror each other at 28 and 65 units either side of the colon.
    hourDigits_ = {addDigit("h_0", -65.0f), addDigit("h_1", -28.0f)};
    minuteDigits_ = {addDigit("m_0", 28.0f), addDigit("m_1", 65.0f)};
    mv::Sprite* colon = mv::Sprite::create("img/d_column.png");
    colon->setColor(kRed);
    addChild(colon);
    hourPlusButton_ = addButton(kPlusSign, {-kButtonX, kButtonY}, "h_plus");
    hourMinusButton_ = addButton(kMinusSign, {-kButtonX, -kButtonY}, "h_minus");
    minutePlusButton_ = addButton(kPlusSign, {kButtonX, kButtonY}, "m_plus");
    minuteMinusButton_ = addButton(kMinusSign, {kButtonX, -kButtonY}, "m_minus");
    setControlsTouchEnabled(true);
    addEvents();
    updateAppearance();
    updateTimeView();
}

mv::Sprite* DigitalClock::addDigit(const char* name, float x) {
    mv::Sprite* digit = mv::Sprite::create(digitImage(0));
    digit->setPosition(x, 0.0f);
    addChild(digit, 0, name);
    return digit;
}

mv::Button* DigitalClock::addButton(const char* title, mv::Point position, const char* name) {
    mv::ButtonStyle style;
    style.normalImage = "img/btn_round.png";
    style.pressedImage = "img/btn_round_press.png";
    style.title = title;
    style.titleStyle.font = kFont;
    style.titleStyle.size = kButtonTitleSize;
    style.titleStyle.color = kButtonTitleColor;
    mv::Button* button = mv::Button::create(style);
    button->setScale(kButtonScale);
    button->setPosition(position);
    // All four buttons share one handler, which tells them apart by comparing the sender with the
    // stored pointers.
    button->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { onButton(sender, event); });
    addChild(button, 0, name);
    return button;
}

void DigitalClock::setView(DigitalClockView view, bool highlightHours, bool highlightMinutes) {
    if (view == view_ && highlightHours == highlightHours_ && highlightMinutes == highlightMinutes_) {
        return;
    }
    view_ = view;
    highlightHours_ = highlightHours;
    highlightMinutes_ = highlightMinutes;
    updateAppearance();
}

void DigitalClock::updateAppearance() {
    hourPlusButton_->setVisible(showsHourButtons(view_));
    hourMinusButton_->setVisible(showsHourButtons(view_));
    minutePlusButton_->setVisible(showsMinuteButtons(view_));
    minuteMinusButton_->setVisible(showsMinuteButtons(view_));
    for (mv::Sprite* digit : hourDigits_) {
        digit->setColor(highlightHours_ ? kRed : kGrey);
    }
    for (mv::Sprite* digit : minuteDigits_) {
        digit->setColor(highlightMinutes_ ? kRed : kGrey);
    }
}

// Each quotient and remainder is a single digit because setTime normalises before it redraws:
// hours stay in 0 to 23 and minutes in 0 to 59. 7:05 shows 0, 7, 0, 5.
void DigitalClock::updateTimeView() {
    hourDigits_[0]->setTexture(digitImage(hour_ / 10));
    hourDigits_[1]->setTexture(digitImage(hour_ % 10));
    minuteDigits_[0]->setTexture(digitImage(minute_ / 10));
    minuteDigits_[1]->setTexture(digitImage(minute_ % 10));
}

void DigitalClock::setControlsTouchEnabled(bool enabled) {
    // A button dimmed under the finger reports nothing more, so its repeat must end here.
    if (!enabled && heldButton_) {
        // Runs while the button is still recorded as held, so the listener gets the finished
        // report that ends the change.
        releaseHeld();
    }
    controlsTouchEnabled_ = enabled;
    for (mv::Button* button : {hourPlusButton_, hourMinusButton_, minutePlusButton_, minuteMinusButton_}) {
        button->setBright(enabled);
    }
}

// The half sizes grow with the scale: at 0.5 a point must lie less than 87.5 units sideways and
// 33.75 units up or down from the clock's position. A point exactly on the edge is outside.
bool DigitalClock::isInside(mv::Point point) const {
    float scale = getScale();
    return std::fabs(point.x - getPositionX()) < kHalfWidth * scale &&
           std::fabs(point.y - getPositionY()) < kHalfHeight * scale;
}

void DigitalClock::onButton(mv::Button* sender, mv::Button::Event event) {
    // Turning the controls off has already released a held button, so an end event arriving
    // afterwards is dropped here and the change is not reported finished twice.
    if (!controlsTouchEnabled_) {
        return;
    }
    switch (event) {
        case mv::Button::Event::Ended:
        case mv::Button::Event::Cancelled:
            releaseHeld();
            break;
        case mv::Button::Event::Began:
            // A second button pressed during a hold is ignored, so the repeat keeps the first
            // one's step.
            if (heldButton_) {
                break;
            }
            heldButton_ = sender;
            // Exactly one of the two steps becomes nonzero for a known button: hour minus gives -1
            // hour and 0 minutes. Both stay fixed until the release, so each repeat adds the same
            // amount.
            hourStep_ = sender == hourPlusButton_ ? 1 : sender == hourMinusButton_ ? -1 : 0;
            minuteStep_ = sender == minutePlusButton_ ? 1 : sender == minuteMinusButton_ ? -1 : 0;
            // The hold starts before the first step because that step calls the listener, after
            // which the clock may be gone.
            repeat_.startHolding();
            step();
            break;
        case mv::Button::Event::Moved:
            break;
    }
}

// The listener comes last everywhere: it may take the clock out of the scene.
void DigitalClock::releaseHeld() {
    repeat_.stopHolding();
    hourStep_ = 0;
    minuteStep_ = 0;
    heldButton_ = nullptr;
    notifyMoved(0, 0, true);
}

// At most one step is made per frame, however long the frame was. The first step of a press does
// not wait for this; onButton makes it at once.
void DigitalClock::update(float dt) {
    if (repeat_.update(dt)) {
        step();
    }
}

// The time changes and is redrawn before the listener hears of it, so a listener that reads the
// time gets the new one. Steps carry through setTime: a minute plus at 23:59 gives 0:00, a minute
// minus at 0:00 gives 23:59.
void DigitalClock::step() {
    add(hourStep_, minuteStep_);
    notifyMoved(0, 0, false);
}

void DigitalClock::addEvents() {
    mv::TouchListener* listener = mv::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const mv::Touch& touch) { return touchStarted(touch); };
    listener->onEnded = [this](const mv::Touch& touch) { touchEnded(touch); };
    addTouchListener(listener);
}

// isInside compares with the clock's own position, which is in the parent's coordinates; without a
// parent the world point is used unchanged.
mv::Point DigitalClock::inParent(mv::Point world) const {
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

bool DigitalClock::touchStarted(const mv::Touch& touch) {
    return touchEnabled_ && isInside(inParent(touch.getLocation()));
}

void DigitalClock::touchEnded(const mv::Touch& touch) {
    // The finger's place is tested again at the end, so sliding off the body before lifting
    // reports no tap.
    if (isInside(inParent(touch.getLocation()))) {
        notifyPressed();
    }
}

// [Keys]

void DigitalClock::pressEnded(bool cancelled) {
    // The flag is read and cleared before the listener runs, since the clock may not outlive that
    // call. It also means an end without a beginning, or a beginning with touch off, gives no tap.
    const bool tap = tapByKey_ && !cancelled;
    tapByKey_ = false;
    if (tap) {
        notifyPressed();
    }
}

mv::Button* DigitalClock::buttonForKey(mv::Key key) const {
    auto shown = [](mv::Button* button) { return button->isVisible() ? button : nullptr; };
    // Up and Down follow the minute buttons when these are visible and fall back to the hour
    // buttons otherwise. With only the minute buttons shown, Left and Right find a hidden button
    // and give null.
    const bool minutes = minutePlusButton_->isVisible();
    switch (key) {
        case mv::Key::Up:
            return shown(minutes ? minutePlusButton_ : hourPlusButton_);
        case mv::Key::Down:
            return shown(minutes ? minuteMinusButton_ : hourMinusButton_);
        case mv::Key::Right:
            return shown(hourPlusButton_);
        case mv::Key::Left:
            return shown(hourMinusButton_);
        default:
            return nullptr;
    }
}

bool DigitalClock::keyDown(mv::Key key, bool /*shift*/) {
    const bool arrow =
        key == mv::Key::Up || key == mv::Key::Down || key == mv::Key::Left || key == mv::Key::Right;
    if (!arrow || !controlsTouchEnabled_) {
        return false;
    }
    // Only one key holds a button at a time: a new arrow, or the same one reported down again,
    // first ends the earlier press.
    if (keyButton_) {
        keyUp(keyButtonKey_);
    }
    // A part of the time this clock does not show: taken, so that the focus stays.
    if (mv::Button* button = buttonForKey(key)) {
        // The button and its key are recorded before the press begins, because the press can step
        // the time and reach the listener.
        keyButton_ = button;
        keyButtonKey_ = key;
        button->pressBegan();
    }
    return true;
}

void DigitalClock::keyUp(mv::Key key) {
    // Letting go of a key that is no longer the holding one changes nothing: after Up and then
    // Right, releasing Up leaves the Right press running.
    if (keyButton_ && key == keyButtonKey_) {
        mv::Button* button = keyButton_;
        // Cleared before the release is passed on, as that can call the listener, and no member
        // may be touched afterwards.
        keyButton_ = nullptr;
        keyButtonKey_ = mv::Key::Other;
        button->pressEnded(false);
    }
}
