// The journal scene: star totals, the options, the wipe button and its confirmation cloud.
#include "garden/Statistics.h"

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "garden/DynamicBackground.h"
#include "garden/GardenFocus.h"
#include "garden/ScanningOption.h"
#include "garden/SceneFlow.h"
#include "garden/SceneParts.h"
#include "state/DataHolder.h"
#include "state/Settings.h"
#include "state/Voice.h"

namespace {

constexpr int kCircleOrder = 4500;
constexpr int kQuestionOrder = 4501;
constexpr float kSlideSeconds = 0.5f;
constexpr float kWipeRestY = 60.0f;
constexpr float kWipeHiddenY = -60.0f;
constexpr float kCircleSeconds = 0.6f;
constexpr float kQuestionWait = 0.9f;
constexpr float kQuestionFade = 0.3f;
constexpr float kQuestionSize = 30.0f;
constexpr float kQuestionWidth = 350.0f;
// A wipe cannot be undone: OK must be held (SceneParts::kParentHoldSeconds), this ring filling meanwhile.
constexpr mv::RingStyle kConfirmRing{
    .innerRadius = 44.0f, .outerRadius = 52.0f, .fill = {0, 128, 255, 255}, .track = {0, 128, 255, 70}};
// The options' column: each ring just inside the screen's edges and clear of the title, one option
// under another.
constexpr float kOptionInset = 48.0f;
constexpr float kOptionStep = 100.0f;
// The scanning option's title stands this far below the top, under the block rows.
constexpr float kScanningBelowTop = 300.0f;

// Cancel and OK stand in a row on the lower puffs of the cloud; the question fills the cloud above
// them, between the top of OK's ring (with a finger's breadth of air) and the top of the highest puffs
// at their smallest.
constexpr float kAnswerRowY = 200.0f;
constexpr float kCancelX = 180.0f;
constexpr float kConfirmX = 300.0f;
constexpr float kPuffRadius = 32.0f;  // img/particle.png, unscaled
constexpr float kLeastPuffScale = 1.6f;

// The cloud: four rows of puffs, named circle_0 to circle_19 in this order.
constexpr std::array<mv::Point, Statistics::kCircleCount> kCirclePoints{
    mv::Point(80, 200),  mv::Point(160, 200), mv::Point(240, 200), mv::Point(320, 200), mv::Point(400, 200),
    mv::Point(40, 270),  mv::Point(120, 270), mv::Point(200, 270), mv::Point(280, 270), mv::Point(360, 270),
    mv::Point(440, 270), mv::Point(80, 340),  mv::Point(160, 340), mv::Point(240, 340), mv::Point(320, 340),
    mv::Point(400, 340), mv::Point(120, 410), mv::Point(200, 410), mv::Point(280, 410), mv::Point(360, 410)};
// The puffs the cloud bursts from when progress is wiped, in order.
constexpr std::array<int, 3> kBurstCircles{13, 6, 9};
constexpr float kQuestionTop = 410.0f + kLeastPuffScale * kPuffRadius;
constexpr float kQuestionBottom = kAnswerRowY + kConfirmRing.outerRadius + 10.0f;

// Puffs are found again only by this name, so adding, shrinking and removing them must all go
// through it.
std::string circleName(int index) {
    return SceneParts::indexedName("circle_", index);
}

}  // namespace

mv::Scene* Statistics::createScene() {
    return SceneParts::sceneHolding(create(), "journal");
}

Statistics* Statistics::create() {
    auto* journal = new Statistics();
    return adopt(journal, journal->init());
}

bool Statistics::init() {
    if (!initOnNoonBackground()) {
        return false;
    }
    preloaded_ = mv::TextureCache::instance().preload({"img/cancel.png", "img/ok.png", "img/particle.png"});
    addDataView();
    voiceSwitch_ = addOption(0, "img/speaker.png", kVoiceSwitchName, [this] { switchVoice(); });
    showVoiceSetting();
    SceneParts::addBackButton(this, visible_, [] { SceneFlow::toMainMenu(); });
    SceneParts::onBackKey(this, [] { SceneFlow::toMainMenu(); });
    setFocusOrder(GardenFocus::journal(*this));
    scheduleUpdate();
    return true;
}

void Statistics::addDataView() {
    DataHolder* data = DataHolder::getInstance();
    mv::Label* title = SceneParts::skyLabel(data->getStrVal("Statistics"), 50.0f);
    title->setPosition(visible_.width / 2.0f, visible_.height - 80.0f);
    addChild(title, SceneParts::kLabelOrder, "title");

    for (int block = 0; block < kBlockCount; ++block) {
        float y = visible_.height - 150.0f - 45.0f * static_cast<float>(block);
        mv::Label* name =
            SceneParts::skyLabel(data->getStrVal(kBlockNameKeys[static_cast<std::size_t>(block)]), 30.0f);
        name->setPosition(0.3f * visible_.width, y);
        addChild(name, SceneParts::kLabelOrder);

        mv::Label* count = SceneParts::skyLabel(std::to_string(data->getStars(block)), 30.0f);
        count->setPosition(0.65f * visible_.width, y);
        addChild(count, SceneParts::kLabelOrder, SceneParts::indexedName("stars_", block));
        starCounts_[static_cast<std::size_t>(block)] = count;

        mv::Sprite* star = mv::Sprite::create("img/sstar.png");
        star->setPosition(0.75f * visible_.width, y);
        addChild(star, SceneParts::kLabelOrder);
    }

    mv::ButtonStyle style;
    style.normalImage = "img/cloud.png";
    style.title = data->getStrVal("Wipe");
    style.titleStyle.font = SceneParts::kFont;
    style.titleStyle.size = 36.0f;
    style.titleStyle.color = SceneParts::kTitleBlue;
    mv::Button* wipe = mv::Button::create(style);
    wipe->getTitleLabel()->setPositionY(50.0f);
    wipe->setTag(kWipeTag);
    wipe->setPosition(visible_.width / 2.0f, kWipeRestY);
    wipe->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { button(sender, event); });
    addChild(wipe, SceneParts::kScreenButtonOrder, "drop");

    ScanningOption* scanning = ScanningOption::create();
    scanning->setPosition(visible_.width / 2.0f, visible_.height - kScanningBelowTop);
    addChild(scanning, SceneParts::kLabelOrder, "scanning");
}

void Statistics::update(float dt) {
    // The result is not needed: the journal only lets the clock and the egg run and has no growth
    // to play.
    eggTimer_.update(dt, *background_);
}

void Statistics::onEnter() {
    ColorLayer::onEnter();
    Voice::instance().say("Statistics");
}

// [Options]

mv::HoldButton* Statistics::addOption(int row, const std::string& image, const std::string& name,
                                      std::function<void()> changed) {
    mv::ButtonStyle style;
    style.normalImage = image;
    mv::HoldButton* option =
        mv::HoldButton::create(style, SceneParts::kOptionRing, SceneParts::kParentHoldSeconds);
    option->setPosition(visible_.width - kOptionInset,
                        visible_.height - kOptionInset - kOptionStep * static_cast<float>(row));
    option->setHeldHandler([changed = std::move(changed)](mv::HoldButton*) { changed(); });
    addChild(option, SceneParts::kScreenButtonOrder, name);
    return option;
}

void Statistics::switchVoice() {
    bool on = !Settings::instance().data().voice;
    // A setting the disk refuses (logged) still holds for this run.
    (void)Settings::instance().setVoice(on);
    Voice::instance().setEnabled(on);
    showVoiceSetting();
}

void Statistics::showVoiceSetting() {
    mv::Node* mark = voiceSwitch_->getChildByName(kVoiceOffName);
    if (!mark) {
        mark = mv::Sprite::create("img/voice_off.png");
        const mv::Size side = voiceSwitch_->getContentSize();
        mark->setPosition(side.width / 2.0f, side.height / 2.0f);
        voiceSwitch_->addChild(mark, 1, kVoiceOffName);
    }
    mark->setVisible(!Settings::instance().data().voice);
}

// [Wipe and its confirmation]

void Statistics::button(mv::Button* sender, mv::Button::Event event) {
    // The enabled check keeps a second tap on the wipe button, while it slides away, from opening
    // the question twice.
    if (event != mv::Button::Event::Ended || !sender->isEnabled()) {
        return;
    }
    // kConfirmTag has no case here: OK reports through its held handler, and its tag serves only
    // to remove it.
    switch (sender->getTag()) {
        case kWipeTag:
            wipeAsked(sender);
            break;
        case kCancelTag:
            cancelled();
            removeQuestion();
            break;
        default:
            break;
    }
}

void Statistics::wipeAsked(mv::Button* wipe) {
    wipe->setEnabled(false);
    // The question's cloud covers it: it takes no touch meanwhile.
    getChildByName("scanning")->setVisible(false);
    wipe->runAction(mv::MoveTo::create(kSlideSeconds, mv::Point(visible_.width / 2.0f, kWipeHiddenY)));
    confirm(DataHolder::getInstance()->getStrVal("ConfirmWipe"));
}

void Statistics::cancelled() {
    auto* wipe = static_cast<mv::Button*>(getChildByName("drop"));
    // Enabling comes last in the sequence, so the button takes no taps until it is back in place
    // after 0.5 s. The puffs may take up to 1.2 s to go, so a new question can meet some of them;
    // pushCircle() deals with that.
    wipe->runAction(
        mv::Sequence::create({mv::MoveTo::create(kSlideSeconds, mv::Point(visible_.width / 2.0f, kWipeRestY)),
                              mv::CallFunc::create([wipe] { wipe->setEnabled(true); })}));
    for (int i = 0; i < kCircleCount; ++i) {
        // Random delays of at most 0.6 s make the cloud break up unevenly instead of shrinking as
        // one piece.
        popCircle(0.1f * static_cast<float>(mv::Random::uniformInt(0, 6)), circleName(i));
    }
}

bool Statistics::confirmed() {
    DataHolder* data = DataHolder::getInstance();
    if (!data->dropStats()) {
        // The store kept the old progress (and logged why): the question stays, saying so, for the
        // parent to try again or cancel.
        static_cast<mv::Label*>(getChildByName("qst"))->setString(data->getStrVal("WipeFailed"));
        return false;
    }
    background_->setTreeAge(data->getTreeAge());
    removeChildByName("drop");
    refreshCounts();
    for (int circle : kBurstCircles) {
        blow(getChildByName(circleName(circle))->getPosition());
    }
    for (int i = 0; i < kCircleCount; ++i) {
        removeChildByName(circleName(i));
    }
    return true;
}

void Statistics::refreshCounts() {
    DataHolder* data = DataHolder::getInstance();
    for (int block = 0; block < kBlockCount; ++block) {
        starCounts_[static_cast<std::size_t>(block)]->setString(std::to_string(data->getStars(block)));
    }
}

void Statistics::removeQuestion() {
    removeChildByTag(kCancelTag);
    removeChildByTag(kConfirmTag);
    removeChildByName("qst");
    getChildByName("scanning")->setVisible(true);
}

void Statistics::confirm(const std::string& text) {
    for (int i = 0; i < kCircleCount; ++i) {
        pushCircle(kCirclePoints[static_cast<std::size_t>(i)],
                   0.1f * static_cast<float>(mv::Random::uniformInt(0, 4)), circleName(i));
    }
    mv::LabelStyle style;
    style.font = SceneParts::kFont;
    style.size = kQuestionSize;
    style.color = SceneParts::kTitleBlue;
    // As high as its lines: a text that does not fit the cloud shows as one.
    style.area = {kQuestionWidth, 0.0f};
    style.horizontal = mv::TextHAlign::Center;
    mv::Label* question = mv::Label::create(text, style);
    question->setPosition(240.0f, (kQuestionBottom + kQuestionTop) / 2.0f);
    addChild(question, kQuestionOrder, "qst");

    question->setOpacity(0);
    question->runAction(
        mv::Sequence::create({mv::Wait::create(kQuestionWait), mv::FadeIn::create(kQuestionFade)}));
    fadeInEnabled(cancelButton());
    fadeInEnabled(confirmButton());
}

mv::Button* Statistics::cancelButton() {
    mv::Button* cancel = mv::Button::create("img/cancel.png");
    cancel->setPosition(kCancelX, kAnswerRowY);
    cancel->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { button(sender, event); });
    addChild(cancel, kQuestionOrder, kCancelTag);
    cancel->setName("cancel");
    return cancel;
}

mv::HoldButton* Statistics::confirmButton() {
    mv::ButtonStyle style;
    style.normalImage = "img/ok.png";
    mv::HoldButton* ok = mv::HoldButton::create(style, kConfirmRing, SceneParts::kParentHoldSeconds);
    ok->setPosition(kConfirmX, kAnswerRowY);
    ok->setHeldHandler([this](mv::HoldButton*) {
        if (confirmed()) {
            removeQuestion();
        }
    });
    addChild(ok, kQuestionOrder, kConfirmTag);
    ok->setName("confirm");
    return ok;
}

// A button that reacted while still invisible would let a second tap wipe through a button nobody could
// see: each one is enabled only once it has faded in.
template <typename QuestionButton>
void Statistics::fadeInEnabled(QuestionButton* button) {
    // Both are set at once, before the sequence starts, so the button is neither seen nor usable
    // during the wait. It becomes usable after 0.9 s + 0.3 s = 1.2 s.
    button->setEnabled(false);
    button->setOpacity(0);
    button->runAction(
        mv::Sequence::create({mv::Wait::create(kQuestionWait), mv::FadeIn::create(kQuestionFade),
                              mv::CallFunc::create([button] { button->setEnabled(true); })}));
}

void Statistics::pushCircle(mv::Point point, float delay, const std::string& name) {
    // A puff of an earlier question may still be shrinking under this name.
    removeChildByName(name);
    mv::Sprite* circle = mv::Sprite::create("img/particle.png");
    circle->setPosition(point);
    // At scale zero the puff stays unseen until its delay is over.
    circle->setScale(0.0f);
    addChild(circle, kCircleOrder, name);
    // The final scale varies between 1.6 and 2.0, so the puffs do not all look alike.
    float size = 1.6f + 0.1f * static_cast<float>(mv::Random::uniformInt(0, 4));
    circle->runAction(
        mv::Sequence::create({mv::Wait::create(delay), mv::ScaleTo::create(kCircleSeconds, size)}));
}

void Statistics::popCircle(float delay, const std::string& name) {
    mv::Node* circle = getChildByName(name);
    if (!circle) {
        return;
    }
    // The circle may still be growing: its shrinking takes over.
    circle->stopAllActions();
    // The puff leaves the scene only after it has shrunk, so its name stays taken until then.
    circle->runAction(mv::Sequence::create(
        {mv::Wait::create(delay), mv::ScaleTo::create(kCircleSeconds, 0.0f), mv::RemoveSelf::create()}));
}

void Statistics::blow(mv::Point point) {
    mv::ParticleSystem* emitter = mv::ParticleSystem::create(SceneParts::puff());
    emitter->setPosition(point);
    // Particles are drawn below the cloud's order, so the burst is visible only because
    // confirmed() removes the puffs in the same call.
    addChild(emitter, SceneParts::kParticleOrder);
}
