// The analog clock: a face with hour numbers, minute numbers or spots, and two hands. With its controls
// on, a finger drags either hand and the time changes when it lifts; with touch on instead, the whole
// face is one button that reports the time it shows. The focus (engine/Focus.h) presses it as a tap,
// or, with its controls on, turns its hands by key.
#pragma once

#include <vector>

#include "clocks/Clock.h"
#include "clocks/ClockArrows.h"
#include "clocks/HandDrag.h"
#include "clocks/HoldRepeat.h"
#include "engine/Node.h"
#include "engine/Pressable.h"
#include "state/LevelDescription.h"

namespace mv {
class Label;
class Sprite;
class Touch;
}  // namespace mv

class CircleClock : public mv::Node, public Clock, public mv::Pressable {
public:
    static constexpr float kTapRadius = 205.0f;
    // The smallest number a child reads at arm's length is 12 CSS px (a digit's ink 8 px high); the
    // narrowest phones we design for, 360 CSS px across, show 0.75 CSS px per design unit.
    static constexpr float kLeastNumberSize = 16.0f;
    static constexpr float kMinuteNumberSize = 18.0f;
    static constexpr float kSmallFaceMinuteNumberSize = 32.0f;
    // Below this scale the minute numbers of a full-size face would be drawn smaller than the least.
    static constexpr float kSmallFaceScale = kLeastNumberSize / kMinuteNumberSize;
    // The face's edge, where the focus ring goes round it.
    static constexpr float kFaceRadius = 210.0f;

    static CircleClock* create();

    // Rebuilds the appearance only when either value changes.
    void setView(ClockBodyView view, ClockArrows arrows);
    // Scales the clock; scaled below kSmallFaceScale it shows a small face: larger minute numbers, at
    // the places its look keeps on a small face. setScale alone keeps the face as it is.
    void setFaceScale(float scale);
    [[nodiscard]] bool isSmallFace() const { return smallFace_; }
    void updateAppearance();
    void updateTimeView() override;
    void setTouchEnabled(bool enabled) override { touchEnabled_ = enabled; }
    void setControlsTouchEnabled(bool enabled) override;
    // Degrees taken off the hour hand's turn before it is rounded to whole hours.
    void setFixedHourDelta(float degrees) { drag_.setFixedHourDelta(degrees); }
    // `point` in the parent's coordinates; within the face's tap radius at the clock's scale.
    [[nodiscard]] bool isInside(mv::Point point) const;

    [[nodiscard]] ClockBodyView getView() const { return view_; }
    [[nodiscard]] ClockArrows getArrows() const { return arrows_; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    [[nodiscard]] bool isControlsTouchEnabled() const { return controlsTouchEnabled_; }

    // Turns the hands as a drag would that turned the minute hand by `minutes` or the hour hand by
    // `hours`: the change is reported in progress, applied, then reported finished.
    void turnBy(int hours, int minutes);
    // A scan run then turns the minute hand by one minute after its five-minute phase, for lessons whose
    // times lie between the five-minute marks.
    void setFineScan(bool fine) { fineScan_ = fine; }
    // Repeats a held arrow key as a held button repeats; the scene that owns the clock forwards its
    // frame time here.
    void update(float dt) override;

    // [Pressable] With touch on, a press is a tap. With the controls on, Up and Down turn the minute
    // hand by a minute (by five with Shift), Left and Right the hour hand by an hour; on a face with
    // the hour hand alone, Up and Down turn that. A scan run turns the minute hand by five, then the
    // hour hand by one.
    [[nodiscard]] bool isPressable() const override { return touchEnabled_ || controlsTouchEnabled_; }
    void pressBegan() override;
    void pressEnded(bool cancelled) override;
    bool keyDown(mv::Key key, bool shift) override;
    void keyUp(mv::Key key) override;
    [[nodiscard]] mv::FocusShape focusShape() const override {
        return mv::FocusShape::circle(*this, kFaceRadius);
    }
    [[nodiscard]] int scanPhases() const override { return static_cast<int>(scanTurns().size()); }
    void scanStep(int phase) override;

protected:
    CircleClock() = default;
    bool init() override;

private:
    void buildFace();
    void addTick(float degrees);
    void addFiveMinuteMark(int hourNumber);
    mv::Label* addNumber(int number, float size, mv::Point position);
    mv::Sprite* addHand(const char* image, const char* name);
    void addEvents();
    bool touchStarted(const mv::Touch& touch);
    void touchMoved(const mv::Touch& touch);
    void touchEnded(const mv::Touch& touch);
    void touchFinished(const mv::Touch& touch);
    void finishDrag();
    // The touch seen from the clock's place in its parent.
    [[nodiscard]] mv::Point inParent(mv::Point world) const;
    [[nodiscard]] float fingerAngle(mv::Point world) const;

    struct Turn {
        int hours = 0;
        int minutes = 0;
    };
    [[nodiscard]] Turn keyTurn(mv::Key key, bool shift) const;
    [[nodiscard]] std::vector<Turn> scanTurns() const;

    ClockArrows arrows_ = ClockArrows::BothHands;
    ClockBodyView view_ = ClockBodyView::AllHoursSpots;
    bool controlsTouchEnabled_ = true;
    bool touchEnabled_ = false;
    bool smallFace_ = false;
    // Children of this node, which keeps them for its whole life.
    std::vector<mv::Label*> hourLabels_;
    std::vector<mv::Label*> minuteLabels_;
    std::vector<mv::Sprite*> spots_;
    mv::Sprite* hourHand_ = nullptr;
    mv::Sprite* minuteHand_ = nullptr;
    HandDrag drag_;
    // The arrow key held down, the turn it repeats, and its beat.
    mv::Key heldKey_ = mv::Key::Other;
    Turn heldTurn_;
    HoldRepeat repeat_;
    bool tapByKey_ = false;
    bool fineScan_ = false;
};
