// The lesson scene's effects: reward stars flying to their outlines with a trail of sparks, puffs and
// showers where clocks go, and the sounds.
#include "lesson/ClockScene.h"

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "lesson/LessonEmitters.h"
#include "lesson/LessonMoves.h"
#include "lesson/StarFlight.h"

namespace {

constexpr mv::Color3B kStarTint{255, 235, 26};
// The middle of the star image, where its trail is born.
constexpr mv::Point kTrailOrigin{38.0f, 34.0f};

}  // namespace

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
        mv::FadeIn::create(LessonMoves::kStarAppear),
        mv::CallFunc::create(fly),
    }));
}

float ClockScene::starLandsAfter(float delay) {
    return delay + LessonMoves::kStarAppear + StarFlight::kDuration;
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

void ClockScene::playSound(const char* file) {
    mv::Audio::instance().play(file, 1.0f);
}
