// The scenes' shared background, back button and back key.
#include "garden/SceneParts.h"

#include <utility>

#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "garden/DynamicBackground.h"

namespace {
// A night blue: on the day sky it reads as a shadow of the sky's own colour, not a black rim.
constexpr float kSkyOutlineWidth = 2.5f;
constexpr mv::Color3B kSkyOutlineColour{10, 30, 70};
// 230 of 255 is about 90 % opaque.
constexpr std::uint8_t kSkyOutlineOpacity = 230;
}  // namespace

mv::Label* SceneParts::skyLabel(const std::string& text, float size) {
    mv::LabelStyle style;
    style.font = kFont;
    style.size = size;
    style.outline = {kSkyOutlineWidth, kSkyOutlineColour, kSkyOutlineOpacity};
    return mv::Label::create(text, style);
}

mv::Scene* SceneParts::sceneHolding(mv::Node* layer, const std::string& name) {
    mv::Scene* scene = mv::Scene::create();
    // The journal passes the result of its create() on unchecked, so a layer that could not be
    // built ends here as a null scene, before its name is set.
    if (!scene || !layer) {
        return nullptr;
    }
    layer->setName(name);
    scene->addChild(layer);
    return scene;
}

DynamicBackground* SceneParts::addBackground(mv::Node* layer, mv::Point horizon) {
    DynamicBackground* background = DynamicBackground::create(horizon);
    if (background) {
        layer->addChild(background, kBackgroundOrder);
    }
    return background;
}

// Null is passed on to the caller, which must check it: the garden and the journal both give up
// their init() then, since their update() needs the background.
DynamicBackground* SceneParts::addNoonBackground(mv::Node* layer, mv::Size visible) {
    DynamicBackground* background = addBackground(layer, mv::Point(visible.width / 2.0f, kGardenHorizonY));
    if (background) {
        background->setTime(12, 0);
    }
    return background;
}

mv::Button* SceneParts::addBackButton(mv::Node* layer, mv::Size visible, std::function<void()> back,
                                      const std::string& name) {
    mv::Button* button = mv::Button::create("img/back.png");
    // y is measured from the bottom edge, so the inset is taken off the height: a height of 800
    // puts the button at (45, 755).
    button->setPosition(kCornerInset, visible.height - kCornerInset);
    // The callback is moved into the button's own handler, so it lives on after this call.
    // Whatever it captures must last as long as the button does, as the layer holding the button
    // does for the scenes' `this`.
    button->setTouchHandler([back = std::move(back)](mv::Button* /*sender*/, mv::Button::Event event) {
        if (event == mv::Button::Event::Ended) {
            back();
        }
    });
    layer->addChild(button, kScreenButtonOrder, name);
    return button;
}

void SceneParts::onBackKey(mv::Node* layer, std::function<void()> back) {
    mv::KeyListener* keys = mv::KeyListener::create();
    // Acts on the release, not the press, and ignores other keys.
    keys->onReleased = [back = std::move(back)](mv::Key key) {
        if (key == mv::Key::Back) {
            back();
        }
    };
    layer->addKeyListener(keys);
}

mv::ParticleSettings SceneParts::puff() {
    // The explosion preset has to come first, since the lines below replace some of its values.
    mv::ParticleSettings settings = mv::ParticleSettings::explosion(40);
    settings.texture = "img/particle.png";
    settings.mode = mv::ParticleMode::Radius;
    // The particles start about 60 from the centre and end about 120 from it, doubling in size
    // from 50 to 100 while their alpha falls to zero.
    settings.radius.startRadius = {60.0f, 55.0f};
    settings.radius.endRadius = {120.0f, 60.0f};
    settings.radius.rotationPerSecond = {0.0f, 70.0f};
    settings.life = {1.2f, 0.2f};
    settings.startSize = {50.0f, 10.0f};
    settings.endSize = {100.0f, 10.0f};
    settings.startColor = mv::kWhite4F;
    settings.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    settings.positionVariance = {10.0f, 10.0f};
    return settings;
}
