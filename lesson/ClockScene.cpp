// The lesson scene: its creation and the layout of each exercise's clocks, stars and buttons. The
// answers, the ending, the effects and the voice each have a file of their own beside this one.
#include "lesson/ClockScene.h"

#include <cstdio>

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "clocks/RandomTime.h"
#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "garden/DynamicBackground.h"
#include "lesson/LessonFocus.h"
#include "lesson/LessonLayout.h"
#include "lesson/LessonMoves.h"

namespace {

// Free play's clocks and background all start at noon.
constexpr AnswerMistake::Time kFreePlayStart{12, 0};

}  // namespace

mv::Scene* ClockScene::createScene(LevelDescription* description) {
    return SceneParts::sceneHolding(create(description), {});
}

// The constructor sets nothing up, so `adopt` is handed both the new scene and whether its set-up
// succeeded.
ClockScene* ClockScene::create(LevelDescription* description) {
    auto* scene = new ClockScene();
    return adopt(scene, scene->initWithDescription(description));
}

std::string ClockScene::choiceClockName(int hour, int minute) {
    // Room for two ints of whatever size: 10 characters of prefix, at most 11 for each number, the
    // underscore between and the closing zero make 34.
    char name[40];
    std::snprintf(name, sizeof(name), "testclock_%i_%i", hour, minute);
    return name;
}

std::string ClockScene::starOutlineName(int index) {
    return SceneParts::indexedName("s_out_", index);
}

// The order matters: the exercise is derived from the description, the layouts write to the
// background and draw from the random times, and the focus order is made from a scene whose clocks
// and buttons are already in place. False means the layer or the background could not be made.
bool ClockScene::initWithDescription(LevelDescription* description) {
    visibleSize_ = mv::Director::getInstance()->getVisibleSize();
    if (!initWithColor(SceneParts::kOpaqueBlack, visibleSize_)) {
        return false;
    }
    // From here on `description_` is not null, and the layouts read it without a check. A
    // description passed in is kept as a bare pointer, so its owner must keep it as long as the
    // scene uses it.
    description_ = description ? description : &freePlay_;
    exercise_ = Exercise::of(description_->type);
    background_ = SceneParts::addBackground(this, LessonLayout::horizon(visibleSize_));
    if (!background_) {
        return false;
    }
    preloaded_ = mv::TextureCache::instance().preload(
        {"img/particle.png", "img/star.png", "img/replay.png", "img/back.png", "img/forward.png"});
    // Must come before setupAppearance(), whose layouts draw the target and the other times for
    // this description.
    RandomTime::init(description_);
    setupAppearance();
    // Taken once the layouts have made their draws, so the copy holds this lesson's times.
    drawn_ = RandomTime::drawn();
    addBackButton();
    addSpeakerButton();
    addInputHandlers();
    return true;
}

void ClockScene::addBackButton() {
    // The button and the back key both hand back() a finished tap without a sender, so the two
    // ways out run the same code.
    backButton_ = SceneParts::addBackButton(
        this, visibleSize_, [this] { back(nullptr, mv::Button::Event::Ended); }, kBackName);
}

void ClockScene::addInputHandlers() {
    SceneParts::onBackKey(this, [this] { back(nullptr, mv::Button::Event::Ended); });
    setFocusOrder(LessonFocus::create(*this));
    scheduleUpdate();
}

void ClockScene::update(float dt) {
    // The digital clock's hold repeat runs on this clock.
    if (circleClock_) {
        circleClock_->update(dt);
    }
    if (digitalClock_) {
        digitalClock_->update(dt);
    }
    // The egg timer takes the background by reference; initWithDescription() gives up without one,
    // before updates are scheduled.
    eggTimer_.update(dt, *background_);
    speech_.update(dt);
}

void ClockScene::setupAppearance() {
    visibleSize_ = mv::Director::getInstance()->getVisibleSize();
    // Only the two layouts with choices fill in the cell size and the right clock's resting place,
    // so both start out empty for the others.
    cellSize_ = {};
    rightClockRest_ = {};
    switch (exercise_.kind) {
        case ExerciseKind::PickAnalog:
            layOutPickAnalog();
            break;
        case ExerciseKind::PickDigital:
            layOutPickDigital();
            break;
        case ExerciseKind::SetAnalog:
            layOutSetAnalog();
            break;
        case ExerciseKind::SetDigital:
            layOutSetDigital();
            break;
        case ExerciseKind::FreePlay:
            layOutFreePlay();
            break;
    }
}

void ClockScene::layOutPickAnalog() {
    float f = LessonLayout::pickAnalogScale(visibleSize_.height);
    cellSize_ = {LessonLayout::kAnalogChoiceCell.width * f, LessonLayout::kAnalogChoiceCell.height * f};
    clockToSetY_ = LessonLayout::kAnalogChoiceCell.height * f;
    // The analog clocks here are the choices, which are found by name; this pointer stays null so
    // that update() has just the reference to run.
    circleClock_ = nullptr;
    digitalClock_ = addDigitalReference(LessonLayout::kDigitalReference);
    // The reference clock must exist by now, since the target is written to it, and the choices
    // must come after, since they read the target back from slot 0 of the random times.
    drawTargetOnBackground();
    addChoiceClocks(&ClockScene::makeCircleChoice, LessonLayout::kAnalogChoiceScale * f);
    setupStarsBelowTop(LessonLayout::kStarsUnderDigitalReference, f);
}

// The mirror of layOutPickAnalog(): an analog reference above digital choices, with the same order
// of reference, target and choices.
void ClockScene::layOutPickDigital() {
    float g = LessonLayout::pickDigitalScale(visibleSize_.height);
    cellSize_ = {LessonLayout::kDigitalChoiceCell.width * g, LessonLayout::kDigitalChoiceCell.height * g};
    clockToSetY_ = LessonLayout::kDigitalChoicesMiddle * g;
    digitalClock_ = nullptr;
    circleClock_ = addCircleReference(LessonLayout::kAnalogReferenceOverChoices);
    drawTargetOnBackground();
    addChoiceClocks(&ClockScene::makeDigitalChoice, LessonLayout::kDigitalChoiceScale * g);
    setupStarsBelowTop(LessonLayout::kStarsUnderAnalogReferenceOverChoices, g);
}

void ClockScene::layOutSetAnalog() {
    LessonLayout::SetAnalog layout = LessonLayout::setAnalog(visibleSize_.height);
    clockToSetY_ = layout.clockToSetY;
    digitalClock_ = nullptr;
    // The returned clock is not stored in `digitalClock_`: circleTimeMoved() passes the moved time
    // to the other clock when there is one, and the reference has to go on showing the target.
    addDigitalReference(LessonLayout::kDigitalReference);
    // The target goes to the reference clock alone, not the background, and is drawn before
    // addClockToSet() draws the start, so that it takes the first slot.
    targetHour_ = drawTarget().hour;

    CircleClock* clock = makeCircleClock();
    clock->setFaceScale(layout.scale);
    // A minute lesson gets the callback that keeps the target's hour, which is why `targetHour_`
    // is set above, before the child can move a hand.
    if (description_->type == LevelType::MinuteSetAnalog) {
        clock->setMovedCallback([this](int m, int h, bool finished) { circleMovedCheck(m, h, finished); });
    } else {
        clock->setMovedCallback([this](int m, int h, bool finished) { circleTimeMoved(m, h, finished); });
    }
    clock->setControlsTouchEnabled(true);
    circleClock_ = clock;
    Time start = addClockToSet(clock, *clock);
    // The background follows the clock being set, so it begins at that clock's starting time
    // rather than the target's.
    background_->setTime(start.hour, start.minute);
    setupStarsBelowTop(LessonLayout::kStarsUnderDigitalReference, layout.scale);
}

void ClockScene::layOutSetDigital() {
    float g = LessonLayout::pickDigitalScale(visibleSize_.height);
    clockToSetY_ = LessonLayout::kSetDigitalRestY;
    circleClock_ = addCircleReference(LessonLayout::kAnalogReferenceOverClockToSet);
    // Unlike in layOutSetAnalog(), the background shows the target here, and the start time that
    // addClockToSet() returns is left unused.
    targetHour_ = drawTargetOnBackground().hour;

    DigitalClock* clock = makeDigitalClock(exercise_.buttons);
    clock->setScale(g);
    // Outside the minute lesson no callback is attached, so turning the digits changes neither the
    // analog reference nor the background, and both stay at the target.
    clock->setMovedCallback(nullptr);
    if (description_->type == LevelType::MinuteSetDigital) {
        clock->setMovedCallback([this](int m, int h, bool finished) { digitalMovedCheck(m, h, finished); });
    }
    digitalClock_ = clock;
    addClockToSet(clock, *clock);
    setupStarsBelowTop(LessonLayout::kStarsUnderAnalogReferenceOverClockToSet, g);
}

void ClockScene::layOutFreePlay() {
    clockToSetY_ = 0.0f;
    CircleClock* analog = CircleClock::create();
    analog->setView(ClockBodyView::AllHoursMinuteNumbers, ClockArrows::BothHands);
    analog->setPosition(visibleSize_.width / 2.0f,
                        visibleSize_.height - LessonLayout::kFreePlayAnalogBelowTop);
    analog->setControlsTouchEnabled(true);
    addChild(analog, kFreePlayClockZ, kAnalogName);
    circleClock_ = analog;

    DigitalClock* digital = DigitalClock::create();
    digital->setPosition(visibleSize_.width / 2.0f, LessonLayout::kFreePlayDigitalY);
    addChild(digital, kFreePlayClockZ, kDigitalName);
    digitalClock_ = digital;

    // The three are brought to the same time before the callbacks are attached, so setting up
    // cannot reach silence() or start one clock following the other.
    background_->setTime(kFreePlayStart.hour, kFreePlayStart.minute);
    analog->setTime(kFreePlayStart.hour, kFreePlayStart.minute);
    digital->setTime(kFreePlayStart.hour, kFreePlayStart.minute);
    // What the voice was saying of the time no longer holds once the child moves the clocks.
    analog->setMovedCallback([this](int m, int h, bool finished) {
        silence();
        circleTimeMoved(m, h, finished);
    });
    digital->setMovedCallback([this](int m, int h, bool finished) {
        silence();
        digitalTimeMoved(m, h, finished);
    });
}

// The face comes from the level, the hands from the kind of exercise; reference, choices and clock
// to set are all built here and so look alike within a lesson.
CircleClock* ClockScene::makeCircleClock() const {
    CircleClock* clock = CircleClock::create();
    clock->setView(description_->view, exercise_.arrows);
    return clock;
}

DigitalClock* ClockScene::makeDigitalClock(DigitalClockView buttons) const {
    DigitalClock* clock = DigitalClock::create();
    clock->setView(buttons, exercise_.highlightHours, exercise_.highlightMinutes);
    return clock;
}

DigitalClock* ClockScene::addDigitalReference(const ReferencePlace& place) {
    DigitalClock* clock = makeDigitalClock(DigitalClockView::NoButtons);
    clock->setControlsTouchEnabled(false);
    clock->setScale(place.scale);
    // Stored before the target is drawn, because drawTarget() sets its time through this pointer.
    referenceClock_ = clock;
    flyInReference(clock, place);
    return clock;
}

CircleClock* ClockScene::addCircleReference(const ReferencePlace& place) {
    CircleClock* clock = makeCircleClock();
    clock->setControlsTouchEnabled(false);
    clock->setFaceScale(place.scale);
    referenceClock_ = clock;
    flyInReference(clock, place);
    return clock;
}

// The clock starts `startAbove` over its resting place, flies to a point kReferenceApproach above
// it and then settles. The resting place is kept in `referencePlace_`, so that later moves can
// start from and return to it.
void ClockScene::flyInReference(mv::Node* reference, const ReferencePlace& place) {
    float x = visibleSize_.width / 2.0f;
    float restY = visibleSize_.height - place.restBelowTop;
    referencePlace_ = {x, restY};
    reference->setName(kReferenceName);
    reference->setPosition(x, restY + place.startAbove);
    reference->runAction(LessonMoves::flyIn(LessonMoves::kReferenceWait, LessonMoves::kReferenceRunUp,
                                            {x, restY + LessonLayout::kReferenceApproach}, referencePlace_));
    addChild(reference, kReferenceZ);
    reference_ = reference;
}

// Needs a reference clock already added. The first draw after RandomTime::init() has to be this
// one, as addChoiceClocks() takes slot 0 for the target.
ClockScene::Time ClockScene::drawTarget() {
    Time target;
    RandomTime::getRandomTime(target.hour, target.minute);
    referenceClock_->setTime(target.hour, target.minute);
    return target;
}

ClockScene::Time ClockScene::drawTargetOnBackground() {
    Time target = drawTarget();
    background_->setTime(target.hour, target.minute);
    return target;
}

// `node` and `clock` must be the same object, passed once for placing and once for its time. It is
// put as far below the bottom edge as it will later stand above it.
ClockScene::Time ClockScene::addClockToSet(mv::Node* node, Clock& clock) {
    node->setName(kClockToSetName);
    node->setPosition(visibleSize_.width / 2.0f, -clockToSetY_);
    clock.setTouchEnabled(false);
    addChild(node, kClockToWorkZ);
    // Made before showClockToSet(), which sends the OK button in only if there is one.
    addOkButton();

    Time start;
    RandomTime::getRandomTime(start.hour, start.minute);
    clock.setTime(start.hour, start.minute);
    showClockToSet(node, LessonMoves::kClockToSetWait);
    return start;
}

// Whatever is not a CircleClock is measured as a digital clock, so only these two kinds may be
// passed. The node's scale counts, so it has to be set first: at 0.5 the tap area is half as wide
// and half as high.
mv::Size ClockScene::tapHalfSize(const mv::Node* clock) {
    float scale = clock->getScale();
    if (dynamic_cast<const CircleClock*>(clock)) {
        return {CircleClock::kTapRadius * scale, CircleClock::kTapRadius * scale};
    }
    return {DigitalClock::kHalfWidth * scale, DigitalClock::kHalfHeight * scale};
}

ClockScene::ChoiceClock ClockScene::makeCircleChoice(float scale) const {
    CircleClock* clock = makeCircleClock();
    clock->setControlsTouchEnabled(false);
    clock->setFaceScale(scale);
    return {clock, clock, tapHalfSize(clock)};
}

ClockScene::ChoiceClock ClockScene::makeDigitalChoice(float scale) const {
    DigitalClock* clock = makeDigitalClock(DigitalClockView::NoButtons);
    clock->setControlsTouchEnabled(false);
    clock->setScale(scale);
    return {clock, clock, tapHalfSize(clock)};
}

// `make` picks the kind of clock, so both pick exercises share the grid, the names and the
// callbacks. The target must have been drawn already.
void ClockScene::addChoiceClocks(ChoiceClock (ClockScene::*make)(float) const, float scale) {
    int targetHour = 0;
    int targetMinute = 0;
    RandomTime::getTimeAt(targetHour, targetMinute, 0);
    int correct = mv::Random::uniformInt(1, 4);
    for (int k = 1; k <= 4; ++k) {
        int hour = targetHour;
        int minute = targetMinute;
        if (k == correct) {
            // The right choice hands the target itself to the random times, where the others draw
            // a new time, so each of the four clocks has its time passed through RandomTime in the
            // order of the cells.
            RandomTime::addTime(hour, minute);
        } else {
            RandomTime::getRandomTime(hour, minute);
        }
        ChoiceClock choice = (this->*make)(scale);
        choice.clock->setTime(hour, minute);
        // The name carries the same hour and minute the clock was just given; a choice is found
        // again by it, so the two must not drift apart.
        choice.node->setName(choiceClockName(hour, minute));
        choice.clock->setPressedCallback([this](int m, int h) { pressedClock(m, h); });
        choice.clock->setMovedCallback(nullptr);
        choice.clock->setTouchEnabled(true);

        // Left column first, lower cell first; each clock slides in from its own side.
        bool left = k <= 2;
        float side = left ? -1.0f : 1.0f;
        // k = 1 and 2 fill the left column, 3 and 4 the right; odd ones sit in the lower row. With
        // cells 300 high the rows' centres are at 150 and 450.
        mv::Point cell{left ? LessonLayout::kLeftColumnX : LessonLayout::kRightColumnX,
                       (k % 2 == 1 ? 0.5f : 1.5f) * cellSize_.height};
        if (k == correct) {
            // The rectangle is built around the resting place, not the start outside: a clock at
            // (200, 150) with half size 80 by 80 gives a corner at (120, 70) and a size of 160 by
            // 160.
            rightClockRest_ = {cell - mv::Point(choice.halfSize.width, choice.halfSize.height),
                               {2.0f * choice.halfSize.width, 2.0f * choice.halfSize.height}};
        }
        choice.node->setPosition(cell.x + LessonLayout::kChoiceStartOutside * side, cell.y);
        choice.node->runAction(LessonMoves::flyIn(LessonMoves::choiceWait(k), LessonMoves::kChoiceRunUp,
                                                  {cell.x + LessonLayout::kChoiceApproach * side, cell.y},
                                                  cell));
        addChild(choice.node, kClockToWorkZ);
    }
}

void ClockScene::addOkButton() {
    okButton_ = mv::Button::create("img/ok.png");
    // It waits below the screen until showClockToSet() slides it up to the button row.
    okButton_->setPosition(visibleSize_.width / 2.0f, LessonMoves::kBelowScreen);
    okButton_->setTag(kOkTag);
    okButton_->setTouchHandler(
        [this](mv::Button* sender, mv::Button::Event event) { buttonTouch(sender, event); });
    addChild(okButton_, kOkButtonZ, kOkName);
}

void ClockScene::setupStarsBelowTop(float belowTop, float scale) {
    setupStars({visibleSize_.width / 2.0f, visibleSize_.height - belowTop}, scale);
}

void ClockScene::setupStars(mv::Point centre, float scale) {
    for (int i = 1; i <= 3; ++i) {
        mv::Sprite* outline = mv::Sprite::create("img/star_out.png");
        outline->setName(starOutlineName(i));
        // The centres lie 100 apart whatever the scale: around x = 400 they are at 300, 400 and
        // 500. Only the outlines themselves grow or shrink.
        outline->setPosition(centre.x - 100.0f + 100.0f * static_cast<float>(i - 1), centre.y);
        outline->setScale(scale);
        // Invisible at first, so that the fade-in does not begin with a flash of the full outline.
        outline->setOpacity(0);
        outline->runAction(LessonMoves::outlineFadeIn());
        addChild(outline, kStarOutlineZ);
    }
}

// Serves the first entrance and the return after hideClockToSet(). The clock sets out from
// wherever it stands, heads for a point 50 below its resting height and then settles there; the OK
// button follows kOkButtonLag later.
void ClockScene::showClockToSet(mv::Node* clock, float delay) {
    float x = visibleSize_.width / 2.0f;
    clock->runAction(LessonMoves::flyIn(delay, LessonMoves::kClockToSetRunUp, {x, clockToSetY_ - 50.0f},
                                        {x, clockToSetY_}));
    if (okButton_) {
        okButton_->runAction(
            LessonMoves::slideAfter(delay + LessonMoves::kOkButtonLag, {x, LessonMoves::kButtonRow}));
    }
}

// Puts the clock and the OK button back where addClockToSet() and addOkButton() first placed them,
// so showClockToSet() can bring them in again. The time on the clock is left as it was.
void ClockScene::hideClockToSet(mv::Node* clock) {
    float x = visibleSize_.width / 2.0f;
    // A clock or button still on its way in would otherwise climb back into view.
    clock->stopAllActions();
    clock->setPosition(x, -clockToSetY_);
    if (okButton_) {
        okButton_->stopAllActions();
        okButton_->setPosition(x, LessonMoves::kBelowScreen);
    }
}
