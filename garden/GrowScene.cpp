// The garden scene: the growth played step by step, the sparkles, the forward button, the closing title.
#include "garden/GrowScene.h"

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Label.h"
#include "engine/particles/ParticleSystem.h"
#include "garden/DynamicBackground.h"
#include "garden/GardenFocus.h"
#include "garden/SceneFlow.h"
#include "garden/SceneParts.h"
#include "state/DataHolder.h"

namespace {

// The forward button waits below the screen, then rests here.
constexpr float kButtonHiddenY = -50.0f;
constexpr float kButtonRestY = 50.0f;
constexpr float kTreeSparkleY = 270.0f;

// At 3 particles a second living about 6 seconds, some 18 are alive at once, well under the limit
// of 50. They start without speed, so the upward pull alone moves them.
mv::ParticleSettings sparkles(float duration) {
    mv::ParticleSettings settings;
    settings.maxParticles = 50;
    settings.texture = "img/particle_s.png";
    settings.duration = duration;
    settings.mode = mv::ParticleMode::Gravity;
    settings.gravity.speed = {0.0f, 0.0f};
    settings.gravity.gravity = {0.0f, 20.0f};  // they drift upward
    settings.emissionRate = 3.0f;
    settings.life = {6.0f, 0.5f};
    settings.positionVariance = {100.0f, 100.0f};
    settings.startSize = {5.0f, 2.0f};
    settings.endSize = {0.0f, 0.0f};
    settings.startColor = mv::kWhite4F;
    settings.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    // magic() keeps no pointer to the emitter, so its removal is left to this setting.
    settings.autoRemove = true;
    return settings;
}

}  // namespace

mv::Scene* GrowScene::createScene(bool final, int block, int level) {
    GrowScene* garden = create();
    if (!garden) {
        return nullptr;
    }
    // The choice comes after create() because both setters look up the children that init() added.
    // block and level are ignored on the closing screen.
    if (final) {
        garden->setFinal();
    } else {
        garden->setNext(block, level);
    }
    return SceneParts::sceneHolding(garden, "garden");
}

GrowScene* GrowScene::create() {
    auto* garden = new GrowScene();
    return adopt(garden, garden->init());
}

bool GrowScene::init() {
    // The background has to exist before updates are scheduled, since update() dereferences it
    // without a check.
    if (!initOnNoonBackground()) {
        return false;
    }
    addControls();
    SceneParts::onBackKey(this, [this] { leaveToMainMenu(); });
    setFocusOrder(GardenFocus::garden(*this));
    scheduleUpdate();
    return true;
}

// Both the title and the forward button are made here; setFinal() or setNext() then shows one and
// hides the other. They find them by name, as does GardenFocus.
void GrowScene::addControls() {
    mv::Label* title = SceneParts::skyLabel(DataHolder::getInstance()->getStrVal("GameFinished"), 45.0f);
    title->setPosition(visible_.width / 2.0f, visible_.height - 200.0f);
    addChild(title, SceneParts::kLabelOrder, "title");

    SceneParts::addBackButton(this, visible_, [this] { leaveToMainMenu(); });

    mv::Button* next = mv::Button::create("img/forward.png");
    next->setPosition(visible_.width / 2.0f, kButtonHiddenY);
    next->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { forward(sender, event); });
    addChild(next, SceneParts::kScreenButtonOrder, "next");
}

void GrowScene::setFinal() {
    // The tree still plays its growth on the closing screen, only without sparkles.
    pendingGrowth_ = DataHolder::getInstance()->growedBy();
    getChildByName("title")->setVisible(true);
    getChildByName("next")->setVisible(false);
}

void GrowScene::setNext(int block, int level) {
    int growth = DataHolder::getInstance()->growedBy();
    pendingGrowth_ = growth;
    // With 12 units pending the wait is 1.2 seconds and the button rests after 1.6. With none it
    // slides up at once and magic() adds nothing. The wait runs on time and the growth on timer
    // steps, so a change to kStepSeconds must reach both.
    float growingSeconds = static_cast<float>(growth) * kStepSeconds;
    getChildByName("title")->setVisible(false);
    mv::Node* next = getChildByName("next");
    next->setVisible(true);
    next->runAction(mv::Sequence::create(
        {mv::Wait::create(growingSeconds),
         mv::MoveTo::create(kButtonSlideSeconds, mv::Point(visible_.width / 2.0f, kButtonRestY))}));
    magic(mv::Point(visible_.width / 2.0f, kTreeSparkleY), growingSeconds);
    nextBlock_ = block;
    nextLevel_ = level;
}

void GrowScene::magic(mv::Point point, float duration) {
    // An emitter with nothing to emit would never stop: no growth, no sparkles.
    if (duration <= 0.0f) {
        return;
    }
    mv::ParticleSystem* emitter = mv::ParticleSystem::create(sparkles(duration));
    emitter->setPosition(point);
    addChild(emitter, SceneParts::kParticleOrder, "magic");
}

void GrowScene::update(float dt) {
    // The timer runs before the growth is checked, so the background keeps moving after the last
    // unit has been shown.
    if (!eggTimer_.update(dt, *background_)) {
        return;
    }
    // The tree grows a unit at each step of the garden's clock.
    if (pendingGrowth_ > 0) {
        background_->grow(1);
        --pendingGrowth_;
    }
}

void GrowScene::forward(mv::Button* /*sender*/, mv::Button::Event event) {
    if (event != mv::Button::Event::Ended) {
        return;
    }
    DataHolder* data = DataHolder::getInstance();
    // A new background starts its tree at the stored age less the pending growth, so the growth is
    // dropped before the next scene is asked for; otherwise it would be held back there again.
    data->dropGrowedBy();
    SceneFlow::toLesson(data->getDescription(nextBlock_, nextLevel_));
}

// Serves both the back button and the back key. Leaving early also drops growth that has not been
// played yet.
void GrowScene::leaveToMainMenu() {
    DataHolder::getInstance()->dropGrowedBy();
    SceneFlow::toMainMenu();
}
