// The garden scene: the growth played step by step, the sparkles, the forward button, the closing title.
#include "garden/GrowScene.h"

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/particles/ParticleSystem.h"
#include "garden/DynamicBackground.h"
#include "garden/SceneFlow.h"
#include "state/DataHolder.h"

namespace {

constexpr const char* kFont = "fonts/foo_regular.ttf";
constexpr int kBackgroundOrder = 100;
constexpr int kTitleOrder = 1000;
constexpr int kSparkleOrder = 2000;
constexpr int kButtonOrder = 5000;
// The forward button waits below the screen, then rests here.
constexpr float kButtonHiddenY = -50.0f;
constexpr float kButtonRestY = 50.0f;
constexpr float kTreeSparkleY = 270.0f;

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
    settings.autoRemove = true;
    return settings;
}

}  // namespace

mv::Scene* GrowScene::createScene(bool final, int block, int level) {
    mv::Scene* scene = mv::Scene::create();
    GrowScene* garden = create();
    if (!scene || !garden) {
        return nullptr;
    }
    if (final) {
        garden->setFinal();
    } else {
        garden->setNext(block, level);
    }
    garden->setName("garden");
    scene->addChild(garden);
    return scene;
}

GrowScene* GrowScene::create() {
    auto* garden = new GrowScene();
    return adopt(garden, garden->init());
}

bool GrowScene::init() {
    visible_ = mv::Director::getInstance()->getVisibleSize();
    if (!initWithColor({0, 0, 0, 255}, visible_)) {
        return false;
    }
    background_ = DynamicBackground::create(mv::Point(visible_.width / 2.0f, 160.0f));
    if (!background_) {
        return false;
    }
    background_->setTime(12, 0);
    addChild(background_, kBackgroundOrder);
    addControls();

    mv::KeyListener* keys = mv::KeyListener::create();
    keys->onReleased = [this](mv::Key key) {
        if (key == mv::Key::Back) {
            leaveToMainMenu();
        }
    };
    addKeyListener(keys);
    scheduleUpdate();
    return true;
}

void GrowScene::addControls() {
    mv::Label* title = mv::Label::create(DataHolder::getInstance()->getStrVal("GameFinished"), kFont, 45.0f);
    title->setPosition(visible_.width / 2.0f, visible_.height - 200.0f);
    addChild(title, kTitleOrder, "title");

    mv::Button* back = mv::Button::create("img/back.png");
    back->setPosition(45.0f, visible_.height - 45.0f);
    back->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { this->back(sender, event); });
    addChild(back, kButtonOrder, "back");

    mv::Button* next = mv::Button::create("img/forward.png");
    next->setPosition(visible_.width / 2.0f, kButtonHiddenY);
    next->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { forward(sender, event); });
    addChild(next, kButtonOrder, "next");
}

void GrowScene::setFinal() {
    pendingGrowth_ = DataHolder::getInstance()->growedBy();
    getChildByName("title")->setVisible(true);
    getChildByName("next")->setVisible(false);
}

void GrowScene::setNext(int block, int level) {
    int growth = DataHolder::getInstance()->growedBy();
    pendingGrowth_ = growth;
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
    addChild(emitter, kSparkleOrder, "magic");
}

void GrowScene::update(float dt) {
    stepTimer_ += dt;
    if (stepTimer_ <= kStepSeconds) {
        return;
    }
    background_->add(0, 1);
    background_->updateEgg();
    stepTimer_ -= kStepSeconds;
    if (pendingGrowth_ > 0) {
        background_->grow(1);
        --pendingGrowth_;
    }
}

void GrowScene::back(mv::Button* /*sender*/, mv::Button::Event event) {
    if (event == mv::Button::Event::Ended) {
        leaveToMainMenu();
    }
}

void GrowScene::forward(mv::Button* /*sender*/, mv::Button::Event event) {
    if (event != mv::Button::Event::Ended) {
        return;
    }
    DataHolder* data = DataHolder::getInstance();
    data->dropGrowedBy();
    SceneFlow::toLesson(data->getDescription(nextBlock_, nextLevel_));
}

void GrowScene::leaveToMainMenu() {
    DataHolder::getInstance()->dropGrowedBy();
    SceneFlow::toMainMenu();
}
