// The hatched bird, built from the armature "Armature" of the skeleton data "BIRD".
#include "scenery/Bird2.h"

#include "engine/BasicActions.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {
constexpr float kDisplayScale = 0.25f;
constexpr float kFadeInSeconds = 1.5f;
}  // namespace

Bird2* Bird2::create() {
    auto* bird = new Bird2();
    return adopt(bird, bird->init());
}

bool Bird2::init() {
    display_ = mv::skeleton::SkeletonFactory::getInstance().buildArmatureDisplay("Armature", "BIRD");
    // The display is this node's own child, held by nothing else, so it goes when the bird goes.
    display_->addEventListener(
        mv::skeleton::SkeletonEventType::Complete,
        [this](const mv::skeleton::SkeletonEvent& event) { onAnimationCompleted(event); });
    display_->gotoAndStopByProgress("unfold", 0);
    display_->setScale(kDisplayScale);
    addChild(display_);
    return true;
}

void Bird2::appear() {
    display_->setOpacity(0);
    display_->runAction(mv::FadeIn::create(kFadeInSeconds));
}

void Bird2::unfold() {
    display_->play("unfold", 1);
}

void Bird2::fly() {
    display_->play("flying");
}

void Bird2::disappear() {}

void Bird2::onAnimationCompleted(const mv::skeleton::SkeletonEvent& event) {
    if (event.animation == "unfold") {
        fly();
    }
}
