// The lesson scene.
//
// [SECTION] Creation
// [SECTION] Set-up and layout
// [SECTION] Answers
// [SECTION] Ending and the ways on
// [SECTION] Effects
#include "lesson/ClockScene.h"

#include <cstdio>

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "clocks/RandomTime.h"
#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "garden/DynamicBackground.h"
#include "garden/SceneFlow.h"
#include "lesson/LessonEmitters.h"
#include "lesson/LessonLayout.h"
#include "lesson/LessonProgression.h"
#include "lesson/StarFlight.h"
#include "state/DataHolder.h"

namespace {

constexpr const char* kRightSound = "sound/xylophone-sweep.mp3";
constexpr const char* kWrongSound = "sound/wrong_message.mp3";
constexpr mv::Color3B kStarTint{255, 235, 26};
// The middle of the star image, where its trail is born.
constexpr mv::Point kTrailOrigin{38.0f, 34.0f};
constexpr float kElasticPeriod = 0.3f;
// Where the screen buttons rest, and how far off the edge they wait.
constexpr float kButtonRow = 50.0f;
constexpr float kBelowScreen = -50.0f;

// A wait, a short run-up and an elastic settle on `rest`: how every clock comes into view.
mv::IntervalAction* flyIn(float wait, float runUp, mv::Point approach, mv::Point rest) {
    return mv::Sequence::create({
        mv::Wait::create(wait),
        mv::MoveTo::create(runUp, approach),
        mv::EaseElasticOut::create(mv::MoveTo::create(1.0f, rest), kElasticPeriod),
    });
}

mv::IntervalAction* slideAfter(float wait, mv::Point to) {
    return mv::Sequence::create({mv::Wait::create(wait), mv::MoveTo::create(0.4f, to)});
}

}  // namespace

// [SECTION] Creation

mv::Scene* ClockScene::createScene(LevelDescription* description) {
    return SceneParts::sceneHolding(create(description), {});
}

ClockScene* ClockScene::create(LevelDescription* description) {
    auto* scene = new ClockScene();
    return adopt(scene, scene->initWithDescription(description));
}

std::string ClockScene::choiceClockName(int hour, int minute) {
    char name[40];
    std::snprintf(name, sizeof(name), "testclock_%i_%i", hour, minute);
    return name;
}

std::string ClockScene::starOutlineName(int index) {
    return SceneParts::indexedName("s_out_", index);
}

bool ClockScene::initWithDescription(LevelDescription* description) {
    visibleSize_ = mv::Director::getInstance()->getVisibleSize();
    if (!initWithColor(SceneParts::kOpaqueBlack, visibleSize_)) {
        return false;
    }
    description_ = description ? description : &freePlay_;
    exercise_ = Exercise::of(description_->type);
    background_ = SceneParts::addBackground(this, LessonLayout::horizon(visibleSize_));
    if (!background_) {
        return false;
    }
    RandomTime::init(description_);
    setupAppearance();
    addBackButton();
    addInputHandlers();
    return true;
}

void ClockScene::addBackButton() {
    backButton_ = SceneParts::addBackButton(this, visibleSize_,
                                            [this] { back(nullptr, mv::Button::Event::Ended); }, {});
}

void ClockScene::addInputHandlers() {
    SceneParts::onBackKey(this, [this] { back(nullptr, mv::Button::Event::Ended); });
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
    eggTimer_.update(dt, *background_);
}

void ClockScene::back(mv::Button*, mv::Button::Event event) {
    if (event != mv::Button::Event::Ended || !beginLeaving()) {
        return;
    }
    if (description_->type != LevelType::FreePlay) {
        SceneFlow::toLevelMenu(description_->block);
    } else {
        SceneFlow::toMainMenu();
    }
}

// [SECTION] Set-up and layout

void ClockScene::setupAppearance() {
    visibleSize_ = mv::Director::getInstance()->getVisibleSize();
    cellSize_ = {};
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
    float height = visibleSize_.height;
    float f = LessonLayout::pickAnalogScale(height);
    cellSize_ = {240.0f * f, 240.0f * f};
    clockToSetY_ = 240.0f * f;
    circleClock_ = nullptr;
    digitalClock_ = addDigitalReference(0.8f, height - 90.0f, 170.0f);
    int hour = 0;
    int minute = 0;
    drawTarget(hour, minute);
    background_->setTime(hour, minute);
    addChoiceClocks(&ClockScene::makeCircleChoice, 0.5f * f);
    setupStars({visibleSize_.width / 2.0f, height - 190.0f}, f);
}

void ClockScene::layOutPickDigital() {
    float height = visibleSize_.height;
    float g = LessonLayout::pickDigitalScale(height);
    cellSize_ = {240.0f * g, 110.0f * g};
    clockToSetY_ = 160.0f * g;
    digitalClock_ = nullptr;
    circleClock_ = addCircleReference(0.75f, height - 200.0f, 400.0f);
    int hour = 0;
    int minute = 0;
    drawTarget(hour, minute);
    background_->setTime(hour, minute);
    addChoiceClocks(&ClockScene::makeDigitalChoice, 0.6f * g);
    setupStars({visibleSize_.width / 2.0f, height - 400.0f}, g);
}

void ClockScene::layOutSetAnalog() {
    float height = visibleSize_.height;
    LessonLayout::SetAnalog layout = LessonLayout::setAnalog(height);
    clockToSetY_ = layout.clockToSetY;
    digitalClock_ = nullptr;
    addDigitalReference(0.8f, height - 90.0f, 170.0f);
    int hour = 0;
    int minute = 0;
    drawTarget(hour, minute);
    targetHour_ = hour;

    CircleClock* clock = makeCircleClock();
    clock->setName(kClockToSetName);
    clock->setPosition(visibleSize_.width / 2.0f, -clockToSetY_);
    clock->setScale(layout.scale);
    if (description_->type == LevelType::MinuteSetAnalog) {
        clock->setMovedCallback([this](int m, int h, bool finished) { circleMovedCheck(m, h, finished); });
    } else {
        clock->setMovedCallback([this](int m, int h, bool finished) { circleTimeMoved(m, h, finished); });
    }
    clock->setTouchEnabled(false);
    clock->setControlsTouchEnabled(true);
    addChild(clock, kClockToWorkZ);
    circleClock_ = clock;
    addOkButton();

    RandomTime::getRandomTime(hour, minute);
    clock->setTime(hour, minute);
    background_->setTime(hour, minute);
    showClockToSet(clock, 1.1f);
    setupStars({visibleSize_.width / 2.0f, height - 190.0f}, layout.scale);
}

void ClockScene::layOutSetDigital() {
    float height = visibleSize_.height;
    float g = LessonLayout::pickDigitalScale(height);
    clockToSetY_ = 165.0f;
    circleClock_ = addCircleReference(0.7f, height - 170.0f, 370.0f);
    int hour = 0;
    int minute = 0;
    drawTarget(hour, minute);
    targetHour_ = hour;
    background_->setTime(hour, minute);

    // The buttons of the part of the time the lesson is about: hours, minutes or both.
    DigitalClock* clock = makeDigitalClock(static_cast<int>(exercise_.arrows) + 1);
    clock->setName(kClockToSetName);
    clock->setPosition(visibleSize_.width / 2.0f, -clockToSetY_);
    clock->setScale(g);
    clock->setMovedCallback(nullptr);
    if (description_->type == LevelType::MinuteSetDigital) {
        clock->setMovedCallback([this](int m, int h, bool finished) { digitalMovedCheck(m, h, finished); });
    }
    clock->setTouchEnabled(false);
    addChild(clock, kClockToWorkZ);
    digitalClock_ = clock;
    addOkButton();

    RandomTime::getRandomTime(hour, minute);
    clock->setTime(hour, minute);
    showClockToSet(clock, 1.1f);
    setupStars({visibleSize_.width / 2.0f, height - 360.0f}, g);
}

void ClockScene::layOutFreePlay() {
    clockToSetY_ = 0.0f;
    CircleClock* analog = CircleClock::create();
    analog->setView(ClockBodyView::AllHoursMinuteNumbers, ClockArrows::BothHands);
    analog->setPosition(visibleSize_.width / 2.0f, visibleSize_.height - 240.0f);
    analog->setControlsTouchEnabled(true);
    addChild(analog, kFreePlayClockZ);
    circleClock_ = analog;

    DigitalClock* digital = DigitalClock::create();
    digital->setPosition(visibleSize_.width / 2.0f, 90.0f);
    addChild(digital, kFreePlayClockZ);
    digitalClock_ = digital;

    background_->setTime(12, 0);
    analog->setTime(12, 0);
    digital->setTime(12, 0);
    analog->setMovedCallback([this](int m, int h, bool finished) { circleTimeMoved(m, h, finished); });
    digital->setMovedCallback([this](int m, int h, bool finished) { digitalTimeMoved(m, h, finished); });
}

CircleClock* ClockScene::makeCircleClock() const {
    CircleClock* clock = CircleClock::create();
    clock->setView(description_->view, exercise_.arrows);
    return clock;
}

DigitalClock* ClockScene::makeDigitalClock(int view) const {
    DigitalClock* clock = DigitalClock::create();
    clock->setView(static_cast<DigitalClockView>(view), exercise_.highlightHours, exercise_.highlightMinutes);
    return clock;
}

DigitalClock* ClockScene::addDigitalReference(float scale, float restY, float startOffset) {
    DigitalClock* clock = makeDigitalClock(static_cast<int>(DigitalClockView::NoButtons));
    clock->setControlsTouchEnabled(false);
    clock->setScale(scale);
    referenceClock_ = clock;
    flyInReference(clock, restY, startOffset);
    return clock;
}

CircleClock* ClockScene::addCircleReference(float scale, float restY, float startOffset) {
    CircleClock* clock = makeCircleClock();
    clock->setControlsTouchEnabled(false);
    clock->setScale(scale);
    referenceClock_ = clock;
    flyInReference(clock, restY, startOffset);
    return clock;
}

void ClockScene::flyInReference(mv::Node* reference, float restY, float startOffset) {
    float x = visibleSize_.width / 2.0f;
    referencePlace_ = {x, restY};
    reference->setName(kReferenceName);
    reference->setPosition(x, restY + startOffset);
    reference->runAction(flyIn(0.2f, 0.2f, {x, restY + 50.0f}, referencePlace_));
    addChild(reference, kReferenceZ);
    reference_ = reference;
}

void ClockScene::drawTarget(int& hour, int& minute) {
    RandomTime::getRandomTime(hour, minute);
    referenceClock_->setTime(hour, minute);
}

ClockScene::ChoiceClock ClockScene::makeCircleChoice() const {
    CircleClock* clock = makeCircleClock();
    clock->setControlsTouchEnabled(false);
    return {clock, clock};
}

ClockScene::ChoiceClock ClockScene::makeDigitalChoice() const {
    DigitalClock* clock = makeDigitalClock(static_cast<int>(DigitalClockView::NoButtons));
    clock->setControlsTouchEnabled(false);
    return {clock, clock};
}

void ClockScene::addChoiceClocks(ChoiceClock (ClockScene::*make)() const, float scale) {
    int targetHour = 0;
    int targetMinute = 0;
    RandomTime::getTimeAt(targetHour, targetMinute, 0);
    int correct = mv::Random::uniformInt(1, 4);
    for (int k = 1; k <= 4; ++k) {
        int hour = targetHour;
        int minute = targetMinute;
        if (k == correct) {
            RandomTime::addTime(hour, minute);
        } else {
            RandomTime::getRandomTime(hour, minute);
        }
        ChoiceClock choice = (this->*make)();
        choice.clock->setTime(hour, minute);
        choice.node->setName(choiceClockName(hour, minute));
        choice.clock->setPressedCallback([this](int m, int h) { pressedClock(m, h); });
        choice.clock->setMovedCallback(nullptr);
        choice.clock->setTouchEnabled(true);
        choice.node->setScale(scale);

        // Left column first, lower cell first; each clock slides in from its own side.
        bool left = k <= 2;
        float side = left ? -1.0f : 1.0f;
        mv::Point cell{left ? 120.0f : 360.0f, (k % 2 == 1 ? 0.5f : 1.5f) * cellSize_.height};
        choice.node->setPosition(cell.x + 240.0f * side, cell.y);
        float wait = 0.8f + 0.1f * static_cast<float>(k + 1);
        choice.node->runAction(flyIn(wait, 0.3f, {cell.x + 24.0f * side, cell.y}, cell));
        addChild(choice.node, kClockToWorkZ);
    }
}

void ClockScene::addOkButton() {
    okButton_ = mv::Button::create("img/ok.png");
    okButton_->setPosition(visibleSize_.width / 2.0f, kBelowScreen);
    okButton_->setTag(kOkTag);
    okButton_->setTouchHandler(
        [this](mv::Button* sender, mv::Button::Event event) { buttonTouch(sender, event); });
    addChild(okButton_, kOkButtonZ);
}

void ClockScene::setupStars(mv::Point centre, float scale) {
    for (int i = 1; i <= 3; ++i) {
        mv::Sprite* outline = mv::Sprite::create("img/star_out.png");
        outline->setName(starOutlineName(i));
        outline->setPosition(centre.x - 100.0f + 100.0f * static_cast<float>(i - 1), centre.y);
        outline->setScale(scale);
        outline->setOpacity(0);
        outline->runAction(mv::Sequence::create({mv::Wait::create(1.9f), mv::FadeIn::create(0.6f)}));
        addChild(outline, kStarOutlineZ);
    }
}

void ClockScene::showClockToSet(mv::Node* clock, float delay) {
    float x = visibleSize_.width / 2.0f;
    clock->runAction(flyIn(delay, 0.2f, {x, clockToSetY_ - 50.0f}, {x, clockToSetY_}));
    if (okButton_) {
        okButton_->runAction(slideAfter(delay + 0.4f, {x, kButtonRow}));
    }
}

void ClockScene::hideClockToSet(mv::Node* clock) {
    float x = visibleSize_.width / 2.0f;
    // A clock or button still on its way in would otherwise climb back into view.
    clock->stopAllActions();
    clock->setPosition(x, -clockToSetY_);
    if (okButton_) {
        okButton_->stopAllActions();
        okButton_->setPosition(x, kBelowScreen);
    }
}

// [SECTION] Answers

void ClockScene::followTimeOnBackground(int hour, int minute) {
    background_->setTime(hour, minute);
    DataHolder::getInstance()->openLevel(0, 0);
}

void ClockScene::circleTimeMoved(int minuteDelta, int hourDelta, bool) {
    int hour = 0;
    int minute = 0;
    circleClock_->getTime(hour, minute);
    if (digitalClock_) {
        digitalClock_->setTime(hour + hourDelta, minute + minuteDelta);
    }
    followTimeOnBackground(hour + hourDelta, minute + minuteDelta);
}

void ClockScene::digitalTimeMoved(int minuteDelta, int hourDelta, bool) {
    int hour = 0;
    int minute = 0;
    digitalClock_->getTime(hour, minute);
    if (circleClock_) {
        circleClock_->setTime(hour + hourDelta, minute + minuteDelta);
    }
    followTimeOnBackground(hour + hourDelta, minute + minuteDelta);
}

void ClockScene::circleMovedCheck(int minuteDelta, int, bool finished) {
    int hour = 0;
    int minute = 0;
    circleClock_->getTime(hour, minute);
    // The hour a drag carries across 12 o'clock is taken back: a minute lesson keeps its hour.
    if (finished) {
        circleClock_->setTime(targetHour_, minute + minuteDelta);
    }
    background_->setTime(targetHour_, ((minute + minuteDelta) % 60 + 60) % 60);
}

void ClockScene::digitalMovedCheck(int minuteDelta, int, bool) {
    int hour = 0;
    int minute = 0;
    digitalClock_->getTime(hour, minute);
    digitalClock_->setTime(targetHour_, minute + minuteDelta);
}

ClockScene::ChoiceClock ClockScene::choiceClockAt(int slot) const {
    int hour = 0;
    int minute = 0;
    RandomTime::getTimeAt(hour, minute, slot);
    mv::Node* node = getChildByName(choiceClockName(hour, minute));
    return {node, dynamic_cast<Clock*>(node)};
}

void ClockScene::setChoiceClocksTouchEnabled(bool enabled) {
    for (int slot = 1; slot < RandomTime::kSlots; ++slot) {
        if (ChoiceClock choice = choiceClockAt(slot); choice.clock) {
            choice.clock->setTouchEnabled(enabled);
        }
    }
}

void ClockScene::pressedClock(int minute, int hour) {
    mv::Node* tapped = getChildByName(choiceClockName(hour, minute));
    if (!tapped) {
        return;
    }
    setChoiceClocksTouchEnabled(false);
    ++tries_;
    int targetHour = 0;
    int targetMinute = 0;
    RandomTime::getTimeAt(targetHour, targetMinute, 0);
    answeredRight_ = hour == targetHour && minute == targetMinute;

    std::function<void()> followUp;
    if (answeredRight_) {
        rewardChoice(tapped);
        playSound(kRightSound);
        followUp = [this, tapped] {
            for (int slot = 1; slot < RandomTime::kSlots; ++slot) {
                if (ChoiceClock other = choiceClockAt(slot); other.node && other.node != tapped) {
                    blowClock(other.node);
                }
            }
            tapped->runAction(mv::EaseInOut::create(
                mv::MoveTo::create(1.5f, {visibleSize_.width / 2.0f, clockToSetY_}), 4.0f));
        };
    } else {
        shakeReference(0.2f, nullptr);
        fadeOutStarOutline(4 - tries_, 0.3f);
        playSound(kWrongSound);
        followUp = [this, tapped] {
            dropClock(tapped);
            if (tries_ <= 2) {
                setChoiceClocksTouchEnabled(true);
            }
        };
    }
    // A clock tapped while it still flies in stays where it was caught.
    tapped->stopAllActions();
    tapped->runAction(mv::Sequence::create({
        mv::ScaleTo::create(0.2f, 1.2f * tapped->getScale()),
        mv::CallFunc::create(std::move(followUp)),
    }));
    if (answeredRight_ || tries_ == 3) {
        showEndingButtons();
    }
}

void ClockScene::rewardChoice(mv::Node* chosen) {
    int stars = 4 - tries_;
    int flown = 0;
    for (int slot = 1; slot < RandomTime::kSlots && flown < stars; ++slot) {
        ChoiceClock wrong = choiceClockAt(slot);
        if (!wrong.node || wrong.node == chosen) {
            continue;
        }
        ++flown;
        if (mv::Node* outline = getChildByName(starOutlineName(flown))) {
            runStar(wrong.node->getPosition(), outline->getPosition(),
                    0.3f + 0.05f * static_cast<float>(flown - 1), outline->getScale(), flown - 1);
        }
    }
    DataHolder::getInstance()->completed(description_->block, description_->level, stars);
}

void ClockScene::timeChosen() {
    mv::Node* node = getChildByName(kClockToSetName);
    auto* clock = dynamic_cast<Clock*>(node);
    if (!clock) {
        return;
    }
    int hour = 0;
    int minute = 0;
    clock->getTime(hour, minute);
    clock->setControlsTouchEnabled(false);
    ++tries_;
    int targetHour = 0;
    int targetMinute = 0;
    RandomTime::getTimeAt(targetHour, targetMinute, 0);
    // On the 24-hour scale: 15:00 and 3:00 look alike on the face, but not on the background.
    answeredRight_ = hour == targetHour && minute == targetMinute;
    if (answeredRight_) {
        rewardSetTime(node);
        playSound(kRightSound);
    } else {
        rejectSetTime(node);
        playSound(kWrongSound);
    }
    if (answeredRight_ || tries_ == 3) {
        showEndingButtons();
    }
}

void ClockScene::rewardSetTime(mv::Node* clock) {
    mv::Point okAt = okButton_ ? okButton_->getPosition() : mv::Point(visibleSize_.width / 2.0f, kButtonRow);
    blow(okAt);
    // The hop starts from the clock's resting place, also when it is still settling.
    clock->stopAllActions();
    clock->setPosition(visibleSize_.width / 2.0f, clockToSetY_);
    clock->runAction(mv::Sequence::create({
        mv::EaseOut::create(mv::MoveBy::create(0.15f, {0.0f, 50.0f}), 4.0f),
        mv::EaseBounceOut::create(mv::MoveBy::create(0.8f, {0.0f, -50.0f})),
    }));
    int stars = 4 - tries_;
    for (int i = 0; i < stars; ++i) {
        if (mv::Node* outline = getChildByName(starOutlineName(i + 1))) {
            runStar(okAt, outline->getPosition(), 0.4f * static_cast<float>(i), outline->getScale(), i);
        }
    }
    DataHolder::getInstance()->completed(description_->block, description_->level, stars);
}

void ClockScene::rejectSetTime(mv::Node* clock) {
    drop(clock->getPosition());
    hideClockToSet(clock);
    // The clock keeps the time the child set, to be mended from there.
    shakeReference(0.0f, [this, clock] {
        if (tries_ <= 2) {
            showClockToSet(clock, 0.0f);
            dynamic_cast<Clock*>(clock)->setControlsTouchEnabled(true);
        }
    });
    fadeOutStarOutline(4 - tries_, 0.0f);
}

void ClockScene::shakeReference(float wait, std::function<void()> then) {
    mv::Point right = referencePlace_ + mv::Point(10.0f, 0.0f);
    mv::Point left = referencePlace_ - mv::Point(10.0f, 0.0f);
    std::vector<mv::IntervalAction*> shake{mv::Wait::create(wait)};
    shake.push_back(mv::Repeat::create(
        mv::Sequence::create({mv::MoveTo::create(0.1f, right), mv::MoveTo::create(0.1f, left)}), 4));
    shake.push_back(mv::MoveTo::create(0.1f, referencePlace_));
    if (then) {
        shake.push_back(mv::CallFunc::create(std::move(then)));
    }
    // Shaking around its place, also when the answer comes before the clock has settled there.
    reference_->stopAllActions();
    reference_->runAction(mv::Sequence::create(shake));
}

void ClockScene::fadeOutStarOutline(int index, float wait) {
    mv::Node* outline = getChildByName(starOutlineName(index));
    if (!outline) {
        return;
    }
    outline->stopAllActions();
    outline->runAction(
        mv::Sequence::create({mv::Wait::create(wait), mv::FadeOut::create(0.6f), mv::RemoveSelf::create()}));
}

// [SECTION] Ending and the ways on

void ClockScene::showEndingButtons() {
    float width = visibleSize_.width;
    // Buttons on their way out take no more touches: a second OK would judge the answer again.
    if (okButton_) {
        okButton_->setEnabled(false);
        okButton_->stopAllActions();
        okButton_->runAction(mv::MoveTo::create(0.4f, {width / 2.0f, -45.0f}));
        okButton_ = nullptr;
    }
    if (backButton_) {
        backButton_->setEnabled(false);
        backButton_->runAction(mv::MoveTo::create(
            0.4f, {SceneParts::kCornerInset, visibleSize_.height + SceneParts::kCornerInset}));
        backButton_ = nullptr;
    }
    float offset = answeredRight_ ? 0.0f : 50.0f;
    addEndingButton("img/replay.png", kReplayTag, width / 2.0f + offset, 0.8f);
    addEndingButton("img/back.png", kBackTag, width / 2.0f - 100.0f + offset, 1.0f);
    if (answeredRight_) {
        addEndingButton("img/forward.png", kNextTag, width / 2.0f + 100.0f, 1.2f);
    }
}

void ClockScene::addEndingButton(const char* image, int tag, float x, float delay) {
    mv::Button* button = mv::Button::create(image);
    button->setTag(tag);
    if (tag == kBackTag) {
        button->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { back(sender, event); });
    } else {
        button->setTouchHandler(
            [this](mv::Button* sender, mv::Button::Event event) { buttonTouch(sender, event); });
    }
    button->setPosition(x, kBelowScreen);
    button->runAction(slideAfter(delay, {x, kButtonRow}));
    addChild(button, kScreenButtonZ);
}

void ClockScene::buttonTouch(mv::Button* sender, mv::Button::Event event) {
    if (event != mv::Button::Event::Ended) {
        return;
    }
    switch (sender->getTag()) {
        case kOkTag:
            timeChosen();
            break;
        case kReplayTag:
            if (beginLeaving()) {
                SceneFlow::toLesson(description_);
            }
            break;
        case kNextTag:
            if (beginLeaving()) {
                goNext();
            }
            break;
        default:
            break;
    }
}

void ClockScene::goNext() {
    DataHolder& store = *DataHolder::getInstance();
    LessonProgression::Stop stop = LessonProgression::next(store, description_->block, description_->level);
    if (stop.garden) {
        SceneFlow::toGarden(stop.final, stop.block, stop.level);
    } else {
        SceneFlow::toLesson(store.getDescription(stop.block, stop.level));
    }
}

bool ClockScene::beginLeaving() {
    if (leaving_) {
        return false;
    }
    leaving_ = true;
    return true;
}

void ClockScene::playSound(const char* file) {
    mv::Audio::instance().play(file, 1.0f);
}

// [SECTION] Effects

void ClockScene::runStar(mv::Point from, mv::Point to, float delay, float scale, int index) {
    mv::Sprite* star = mv::Sprite::create("img/star.png");
    star->setColor(kStarTint);
    star->setPosition(from);
    star->setScale(scale);
    star->setOpacity(0);
    addChild(star, kStarZ);
    float swing = StarFlight::drawSwing();
    auto land = [this, to, index] {
        spark(to);
        if (const char* note = StarFlight::note(index)) {
            playSound(note);
        }
    };
    // The flight runs as an action of its own: inside the outer sequence it could start a hair before
    // its time, and the eased legs turn a time below zero into no position at all.
    auto fly = [this, star, from, to, swing, land] {
        addSparks(star);
        star->runAction(
            mv::Sequence::create({StarFlight::path(from, to, swing), mv::CallFunc::create(land)}));
    };
    star->runAction(mv::Sequence::create({
        mv::Wait::create(delay),
        mv::FadeIn::create(0.1f),
        mv::CallFunc::create(fly),
    }));
}

void ClockScene::addSparks(mv::Node* star) {
    mv::ParticleSystem* sparks = mv::ParticleSystem::create(LessonEmitters::trail());
    sparks->setName("sparks");
    sparks->setPosition(kTrailOrigin);
    star->addChild(sparks, 0);
}

void ClockScene::spark(mv::Point point) {
    mv::ParticleSystem* burst = mv::ParticleSystem::create(LessonEmitters::spark());
    burst->setPosition(point);
    addChild(burst, kSparkZ);
}

void ClockScene::blow(mv::Point point) {
    mv::ParticleSystem* puff = mv::ParticleSystem::create(SceneParts::puff());
    puff->setPosition(point);
    addChild(puff, kEffectZ);
}

void ClockScene::drop(mv::Point point) {
    mv::ParticleSystem* shower = mv::ParticleSystem::create(LessonEmitters::drop());
    shower->setPosition(point);
    addChild(shower, kEffectZ);
}

void ClockScene::blowClock(mv::Node* clock) {
    blow(clock->getPosition());
    removeClock(clock);
}

void ClockScene::dropClock(mv::Node* clock) {
    drop(clock->getPosition());
    removeClock(clock);
}

void ClockScene::removeClock(mv::Node* clock) {
    // The per-frame update must not reach a clock that has gone.
    if (clock == circleClock_) {
        circleClock_ = nullptr;
    }
    if (clock == digitalClock_) {
        digitalClock_ = nullptr;
    }
    clock->removeFromParent();
}
