// The analog clock.
#include "clocks/CircleClock.h"

#include <cmath>
#include <string>

#include "clocks/ClockAngles.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace {
constexpr const char* kFont = "fonts/foo_regular.ttf";
constexpr mv::Color3B kNumberColor{75, 55, 45};
// Number sizes and the radii below are in the clock's own unscaled units; setFaceScale resizes the
// whole node on top of them.
constexpr float kHourNumberSize = 40.0f;
constexpr float kHourNumberRadius = 135.0f;
// A small face's larger minute numbers need the room: its hour numbers stand closer to the centre.
constexpr float kSmallFaceHourNumberRadius = 126.0f;
constexpr float kMarkRadius = 170.0f;
// The hands turn about this point of their height, below their tips' far end.
constexpr mv::Point kHandAnchor{0.5f, 0.21f};
constexpr int kShiftMinutes = 5;
constexpr int kScanMinutes = 5;

// Turns a clockwise angle from twelve o'clock into an offset from the clock's centre, which is why
// x takes the sine and y the cosine: 90 degrees at radius 170 gives (170, 0), the place of the
// three.
mv::Point onFace(float degrees, float radius) {
    double radians = mv::degreesToRadians(degrees);
    return {static_cast<float>(radius * std::sin(radians)), static_cast<float>(radius * std::cos(radians))};
}

}  // namespace

CircleClock* CircleClock::create() {
    auto* clock = new CircleClock();
    return adopt(clock, clock->init());
}

bool CircleClock::init() {
    if (!Node::init()) {
        return false;
    }
    buildFace();
    return true;
}

void CircleClock::buildFace() {
    addChild(mv::Sprite::create("img/clock_bg.png"));
    // Starts at 6 and ends at 360 rather than 0 so that the hour numbers are made in the order 1
    // to 12. The label and spot vectors are filled in that order, and later code relies on index i
    // belonging to hour i + 1.
    for (int degrees = 6; degrees <= 360; degrees += 6) {
        if (degrees % 30 == 0) {
            addFiveMinuteMark(degrees / 30);
        } else {
            addTick(static_cast<float>(degrees));
        }
    }
    hourHand_ = addHand("img/hour_arrow.png", "HOUR ARROW");
    minuteHand_ = addHand("img/minute_arrow.png", "MINUTE ARROW");
    // Must follow both addHand calls, since it shows or hides the hands through their pointers.
    updateAppearance();
    addChild(mv::Sprite::create("img/center_clock.png"));
    addEvents();
}

void CircleClock::addTick(float degrees) {
    mv::Sprite* tick = mv::Sprite::create("img/clock_stick.png");
    tick->setPosition(onFace(degrees, kMarkRadius));
    tick->setRotation(degrees);
    addChild(tick);
}

// Places a minute number and a spot at the same point; updateAppearance then shows exactly one of
// the two.
void CircleClock::addFiveMinuteMark(int hourNumber) {
    float degrees = ClockAngles::kDegreesPerHour * static_cast<float>(hourNumber);
    hourLabels_.push_back(addNumber(hourNumber, kHourNumberSize, onFace(degrees, kHourNumberRadius)));
    // The mark at twelve reads 0, not 60; the others count in fives, so hour 3 gives 15.
    int minuteNumber = hourNumber == 12 ? 0 : 5 * hourNumber;
    minuteLabels_.push_back(addNumber(minuteNumber, kMinuteNumberSize, onFace(degrees, kMarkRadius)));
    mv::Sprite* spot = mv::Sprite::create("img/clock_spot.png");
    spot->setPosition(onFace(degrees, kMarkRadius));
    addChild(spot);
    spots_.push_back(spot);
}

mv::Label* CircleClock::addNumber(int number, float size, mv::Point position) {
    mv::Label* label = mv::Label::create(std::to_string(number), kFont, size);
    label->setTextColor(kNumberColor);
    label->setPosition(position);
    addChild(label);
    return label;
}

mv::Sprite* CircleClock::addHand(const char* image, const char* name) {
    mv::Sprite* hand = mv::Sprite::create(image);
    hand->setAnchorPoint(kHandAnchor);
    addChild(hand, 0, name);
    return hand;
}

void CircleClock::setView(ClockBodyView view, ClockArrows arrows) {
    if (view == view_ && arrows == arrows_) {
        return;
    }
    view_ = view;
    arrows_ = arrows;
    updateAppearance();
}

// The scale is applied on each call, but the numbers are laid out again only when it crosses
// kSmallFaceScale. A scale equal to that limit counts as a large face.
void CircleClock::setFaceScale(float scale) {
    setScale(scale);
    bool small = scale < kSmallFaceScale;
    if (small == smallFace_) {
        return;
    }
    smallFace_ = small;
    for (std::size_t i = 0; i < hourLabels_.size(); ++i) {
        float degrees = ClockAngles::kDegreesPerHour * static_cast<float>(i + 1);
        hourLabels_[i]->setPosition(onFace(degrees, small ? kSmallFaceHourNumberRadius : kHourNumberRadius));
        minuteLabels_[i]->setFontSize(small ? kSmallFaceMinuteNumberSize : kMinuteNumberSize);
    }
    // Which marks carry a minute number also depends on smallFace_, so the choice is made again
    // after the flag has changed.
    updateAppearance();
}

void CircleClock::updateAppearance() {
    const FaceLook& look = faceLook(view_);
    for (std::size_t i = 0; i < hourLabels_.size(); ++i) {
        int hourNumber = static_cast<int>(i) + 1;
        bool minuteNumber = look.showsMinuteNumber(hourNumber, smallFace_);
        minuteLabels_[i]->setVisible(minuteNumber);
        spots_[i]->setVisible(!minuteNumber);
        hourLabels_[i]->setVisible(look.showsHourNumber(hourNumber));
    }
    // A hand is hidden only when arrows_ names the other one; any other value shows both.
    minuteHand_->setVisible(arrows_ != ClockArrows::HourHand);
    hourHand_->setVisible(arrows_ != ClockArrows::MinuteHand);
}

void CircleClock::updateTimeView() {
    // Both rotations come from hour_ and minute_ alone, so calling this in the middle of a drag
    // replaces what touchMoved has set.
    minuteHand_->setRotation(ClockAngles::minuteHandRotation(minute_));
    hourHand_->setRotation(ClockAngles::hourHandRotation(hour_, minute_));
}

// The point must be in the parent's coordinates, as the clock's position is. The tap radius
// shrinks with the face: at scale 0.5 it is half of kTapRadius.
bool CircleClock::isInside(mv::Point point) const {
    return glm::distance(point, getPosition()) < kTapRadius * getScale();
}

void CircleClock::addEvents() {
    mv::TouchListener* listener = mv::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const mv::Touch& touch) { return touchStarted(touch); };
    listener->onMoved = [this](const mv::Touch& touch) { touchMoved(touch); };
    listener->onEnded = [this](const mv::Touch& touch) { touchEnded(touch); };
    // A cancelled touch still commits a drag in progress, but it never counts as a tap.
    listener->onCancelled = [this](const mv::Touch& touch) { touchFinished(touch); };
    addTouchListener(listener);
}

mv::Point CircleClock::inParent(mv::Point world) const {
    // Without a parent, the world point is used unchanged.
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

float CircleClock::fingerAngle(mv::Point world) const {
    mv::Point offset = inParent(world) - getPosition();
    return ClockAngles::angleOfOffset(offset.x, offset.y);
}

void CircleClock::setControlsTouchEnabled(bool enabled) {
    // A hand still under one finger while another presses OK lets go where it points, as a lift would,
    // so that the face shows the time judged and the lift itself changes nothing.
    if (!enabled && drag_.grabbedHand() != ClockHand::None) {
        finishDrag();
    }
    controlsTouchEnabled_ = enabled;
}

// Has two modes. With the controls off, the touch is taken only as a possible tap on the face;
// with them on, it is taken only if it grabs a hand. A second finger is refused while one hand is
// held.
bool CircleClock::touchStarted(const mv::Touch& touch) {
    if (!controlsTouchEnabled_) {
        // The returned change is dropped here, unlike in finishDrag, so no time is added.
        drag_.finish();
        return touchEnabled_ && isInside(inParent(touch.getLocation()));
    }
    if (drag_.grabbedHand() != ClockHand::None) {
        return false;
    }
    // Dividing by the scale brings the distance back to the face's own units: a finger 60 units
    // away at scale 0.5 is at radius 120.
    float radius = glm::distance(inParent(touch.getLocation()), getPosition()) / getScale();
    HandsOnFace face;
    face.hourRotation = hourHand_->getRotation();
    face.minuteRotation = minuteHand_->getRotation();
    face.hourVisible = hourHand_->isVisible();
    face.minuteVisible = minuteHand_->isVisible();
    face.hour = hour_;
    face.minute = minute_;
    return drag_.grab(fingerAngle(touch.getLocation()), radius, getScale(), face);
}

// Turns only the pictures of the hands. hour_ and minute_ stay as they were until finishDrag adds
// the whole change.
void CircleClock::touchMoved(const mv::Touch& touch) {
    if (drag_.grabbedHand() == ClockHand::None) {
        return;
    }
    HandsWhileDragging hands = drag_.moveTo(fingerAngle(touch.getLocation()));
    hourHand_->setRotation(hands.hourRotation);
    minuteHand_->setRotation(hands.minuteRotation);
    // Listeners hear of a move only when the deltas change, not at each small movement of the
    // finger.
    if (hands.deltasChanged) {
        notifyMoved(drag_.minuteDelta(), drag_.hourDelta(), false);
    }
}

void CircleClock::touchEnded(const mv::Touch& touch) {
    // Returning here keeps the lift that ends a drag from also being reported as a tap.
    if (drag_.grabbedHand() != ClockHand::None) {
        finishDrag();
        return;
    }
    // A tap counts only when it also ends on the face, and not the lift of a drag cut short.
    if (touchEnabled_ && isInside(inParent(touch.getLocation()))) {
        notifyPressed();
    }
}

void CircleClock::touchFinished(const mv::Touch&) {
    finishDrag();
}

void CircleClock::finishDrag() {
    if (drag_.grabbedHand() != ClockHand::None) {
        // finish() gives the total change of the drag and lets go of the hand, so a later call
        // finds nothing to add a second time.
        TimeChange change = drag_.finish();
        add(change.hours, change.minutes);
    }
    // Sent even when no hand was held. The deltas are zero because the change is already part of
    // the time.
    notifyMoved(0, 0, true);
}

// [Keys and scanning]

void CircleClock::turnBy(int hours, int minutes) {
    // Reports in the same order as a drag: the pending change, then the new time, then a final
    // notice with zero deltas. Mind the arguments: notifyMoved takes minutes first, add takes
    // hours first. A turn of five minutes gives notifyMoved(5, 0, false), add(0, 5),
    // notifyMoved(0, 0, true).
    notifyMoved(minutes, hours, false);
    add(hours, minutes);
    notifyMoved(0, 0, true);
}

// Up and Down turn the minute hand, or the hour hand if it is the only one; Left and Right turn
// the hour hand. Shift enlarges minute turns only: Shift with Down gives {0, -5} on a face with
// both hands, but {-1, 0} on one with just the hour hand.
CircleClock::Turn CircleClock::keyTurn(mv::Key key, bool shift) const {
    const bool minuteHand = arrows_ != ClockArrows::HourHand;
    const bool hourHand = arrows_ != ClockArrows::MinuteHand;
    const int minutes = shift ? kShiftMinutes : 1;
    switch (key) {
        case mv::Key::Up:
            return minuteHand ? Turn{0, minutes} : Turn{1, 0};
        case mv::Key::Down:
            return minuteHand ? Turn{0, -minutes} : Turn{-1, 0};
        case mv::Key::Right:
            return hourHand ? Turn{1, 0} : Turn{};
        // Stands for Left, as keyDown lets only the four arrows through.
        default:
            return hourHand ? Turn{-1, 0} : Turn{};
    }
}

bool CircleClock::keyDown(mv::Key key, bool shift) {
    const bool arrow =
        key == mv::Key::Up || key == mv::Key::Down || key == mv::Key::Left || key == mv::Key::Right;
    // A finger on a hand has the clock: the keys wait for it to lift.
    if (!arrow || !controlsTouchEnabled_ || drag_.grabbedHand() != ClockHand::None) {
        return false;
    }
    heldKey_ = key;
    heldTurn_ = keyTurn(key, shift);
    if (heldTurn_.hours == 0 && heldTurn_.minutes == 0) {
        return true;  // a hand this face does not have: taken, so that the focus stays
    }
    // Another arrow may still be held, so its hold is ended before this one begins.
    repeat_.stopHolding();
    repeat_.startHolding();
    turnBy(heldTurn_.hours, heldTurn_.minutes);
    return true;
}

void CircleClock::keyUp(mv::Key key) {
    // Only the arrow pressed last ends the repeat: with Up held and then Right pressed, letting go
    // of Up changes nothing.
    if (key == heldKey_) {
        heldKey_ = mv::Key::Other;
        repeat_.stopHolding();
    }
}

void CircleClock::update(float dt) {
    // Controls turned off under a held key (the answer is being judged) end its repeat.
    if (!controlsTouchEnabled_) {
        repeat_.stopHolding();
    }
    if (repeat_.update(dt)) {
        // Repeats the turn worked out at the press, so pressing or releasing Shift during the hold
        // has no effect on it.
        turnBy(heldTurn_.hours, heldTurn_.minutes);
    }
}

void CircleClock::pressBegan() {
    // Whether the press may count as a tap is settled here, at its start, and not looked at again
    // when it ends.
    tapByKey_ = touchEnabled_ && !controlsTouchEnabled_;
}

// As a tap, which reports the time once the finger lifts; on a clock to set a tap does nothing.
void CircleClock::pressEnded(bool cancelled) {
    const bool tap = tapByKey_ && !cancelled;
    // Cleared before the notice goes out, so each press reports at most one tap.
    tapByKey_ = false;
    if (tap) {
        notifyPressed();
    }
}

// The order of the list defines the phases for scanStep. With both hands and fineScan_ set, phase
// 0 adds five minutes, phase 1 one minute and phase 2 one hour; without fineScan_, the hour is
// phase 1. The list is empty while the controls are off.
std::vector<CircleClock::Turn> CircleClock::scanTurns() const {
    std::vector<Turn> turns;
    if (!controlsTouchEnabled_) {
        return turns;
    }
    if (arrows_ != ClockArrows::HourHand) {
        turns.push_back({0, kScanMinutes});
        if (fineScan_) {
            turns.push_back({0, 1});
        }
    }
    if (arrows_ != ClockArrows::MinuteHand) {
        turns.push_back({1, 0});
    }
    return turns;
}

void CircleClock::scanStep(int phase) {
    // Built afresh for each step, so a phase that the current view or controls no longer offer
    // falls outside the range and is ignored.
    std::vector<Turn> turns = scanTurns();
    if (phase >= 0 && phase < static_cast<int>(turns.size())) {
        turnBy(turns[static_cast<std::size_t>(phase)].hours, turns[static_cast<std::size_t>(phase)].minutes);
    }
}
