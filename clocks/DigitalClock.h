// The digital clock: four digit images in 24-hour form with a red colon, plus and minus buttons for the
// hours on the left and for the minutes on the right. With its controls on, a button steps the time
// and keeps stepping while held; with touch on, the whole clock is one button that reports its time.
// The focus (engine/Focus.h) presses its buttons, or the whole clock as a tap; the arrow keys press
// its buttons too.
#pragma once

#include <array>

#include "clocks/Clock.h"
#include "clocks/DigitalClockView.h"
#include "clocks/HoldRepeat.h"
#include "engine/Node.h"
#include "engine/Pressable.h"
#include "engine/ui/Button.h"

namespace mv {
class Sprite;
class Touch;
}  // namespace mv

class DigitalClock : public mv::Node, public Clock, public mv::Pressable {
public:
    // Half the body, 350 x 135 at scale 1: what a tap must start and end within.
    static constexpr float kHalfWidth = 175.0f;
    static constexpr float kHalfHeight = 67.5f;
    // The buttons, named "h_plus", "h_minus", "m_plus" and "m_minus", are squares this wide (48 CSS px
    // on a phone 360 CSS px across, at 0.75 CSS px per unit), centred kButtonX to the side and kButtonY
    // above or below the middle: plus above minus, with 8 CSS px between them.
    static constexpr float kButtonSize = 65.0f;
    static constexpr float kButtonX = 132.0f;
    static constexpr float kButtonY = 38.0f;
    static constexpr float kCornerRadius = 30.0f;

    static DigitalClock* create();

    // Rebuilds the appearance only when any of the three changes.
    void setView(DigitalClockView view, bool highlightHours, bool highlightMinutes);
    void updateAppearance();
    void updateTimeView() override;
    void setTouchEnabled(bool enabled) override { touchEnabled_ = enabled; }
    void setControlsTouchEnabled(bool enabled) override;
    // `point` in the parent's coordinates; within the body's rectangle at the clock's scale.
    [[nodiscard]] bool isInside(mv::Point point) const;
    // Repeats the held button's step; the scene that owns the clock forwards its frame time here.
    void update(float dt) override;

    [[nodiscard]] DigitalClockView getView() const { return view_; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    [[nodiscard]] bool isControlsTouchEnabled() const { return controlsTouchEnabled_; }
    // Hour plus, hour minus, minute plus, minute minus, shown or not.
    [[nodiscard]] std::array<mv::Button*, 4> getButtons() const {
        return {hourPlusButton_, hourMinusButton_, minutePlusButton_, minuteMinusButton_};
    }

    // [Pressable] With touch on, a press is a tap. With the controls on, Up and Down press minute plus
    // and minus (hour plus and minus where only those are shown), Right and Left hour plus and minus,
    // held as long as the key.
    [[nodiscard]] bool isPressable() const override { return touchEnabled_; }
    void pressBegan() override { tapByKey_ = touchEnabled_; }
    void pressEnded(bool cancelled) override;
    bool keyDown(mv::Key key, bool shift) override;
    void keyUp(mv::Key key) override;
    [[nodiscard]] mv::FocusShape focusShape() const override {
        return mv::FocusShape::box(*this, {kHalfWidth, kHalfHeight}, kCornerRadius);
    }

protected:
    DigitalClock() = default;
    bool init() override;

private:
    void buildClock();
    mv::Sprite* addDigit(const char* name, float x);
    mv::Button* addButton(const char* title, mv::Point position, const char* name);
    void addEvents();
    void onButton(mv::Button* sender, mv::Button::Event event);
    void step();
    void releaseHeld();
    bool touchStarted(const mv::Touch& touch);
    void touchEnded(const mv::Touch& touch);
    [[nodiscard]] mv::Point inParent(mv::Point world) const;
    // The shown button an arrow key presses, null for none.
    [[nodiscard]] mv::Button* buttonForKey(mv::Key key) const;

    DigitalClockView view_ = DigitalClockView::AllButtons;
    bool highlightHours_ = true;
    bool highlightMinutes_ = true;
    bool touchEnabled_ = false;
    bool controlsTouchEnabled_ = false;
    // Children of this node, which keeps them for its whole life.
    std::array<mv::Sprite*, 2> hourDigits_ = {};
    std::array<mv::Sprite*, 2> minuteDigits_ = {};
    mv::Button* hourPlusButton_ = nullptr;
    mv::Button* hourMinusButton_ = nullptr;
    mv::Button* minutePlusButton_ = nullptr;
    mv::Button* minuteMinusButton_ = nullptr;
    mv::Button* heldButton_ = nullptr;
    int hourStep_ = 0;
    int minuteStep_ = 0;
    HoldRepeat repeat_;
    // The button an arrow key holds down, and that key.
    mv::Button* keyButton_ = nullptr;
    mv::Key keyButtonKey_ = mv::Key::Other;
    bool tapByKey_ = false;
};
