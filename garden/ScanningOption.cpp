// The switch scanning option: its title, its two buttons, and the settings they change.
#include "garden/ScanningOption.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Label.h"
#include "garden/SceneParts.h"
#include "state/DataHolder.h"

namespace {

constexpr float kTitleSize = 30.0f;
constexpr float kButtonsBelow = 60.0f;
constexpr float kButtonApart = 65.0f;
constexpr float kButtonScale = 1.4f;
constexpr float kButtonTitleSize = 20.0f;
// Off reads as the digital clock's grey buttons, on in the titles' blue.
constexpr mv::Color3B kOffColour{80, 80, 80};

// The texts key of a step's label: "ScanStep.1.5".
std::string stepKey(float seconds) {
    char key[32];
    std::snprintf(key, sizeof key, "ScanStep.%g", static_cast<double>(seconds));
    return key;
}

}  // namespace

ScanningOption* ScanningOption::create() {
    auto* option = new ScanningOption();
    return adopt(option, option->init());
}

void ScanningOption::apply(const SettingsData& settings) {
    mv::Director::getInstance()->getFocus().setScanning(settings.scanning, settings.scanStep);
}

bool ScanningOption::init() {
    if (!Node::init()) {
        return false;
    }
    mv::Label* title = SceneParts::skyLabel(DataHolder::getInstance()->getStrVal("Scanning"), kTitleSize);
    addChild(title, 0, "title");
    switch_ = addButton(-kButtonApart);
    switch_->setTouchHandler([this](mv::Button*, mv::Button::Event event) {
        if (event == mv::Button::Event::Ended) {
            toggled();
        }
    });
    step_ = addButton(kButtonApart);
    step_->setTouchHandler([this](mv::Button*, mv::Button::Event event) {
        if (event == mv::Button::Event::Ended) {
            stepped();
        }
    });
    showSettings();
    return true;
}

mv::Button* ScanningOption::addButton(float x) {
    mv::ButtonStyle style;
    style.normalImage = "img/btn_round.png";
    style.pressedImage = "img/btn_round_press.png";
    style.titleStyle.font = SceneParts::kFont;
    style.titleStyle.size = kButtonTitleSize;
    style.titleStyle.color = kOffColour;
    mv::Button* button = mv::Button::create(style);
    button->setScale(kButtonScale);
    button->setPosition(x, -kButtonsBelow);
    addChild(button);
    return button;
}

void ScanningOption::toggled() {
    Settings& settings = Settings::instance();
    (void)settings.setScanning(!settings.data().scanning, settings.data().scanStep);
    apply(settings.data());
    showSettings();
}

void ScanningOption::stepped() {
    Settings& settings = Settings::instance();
    const auto& steps = SettingsData::kScanSteps;
    auto at = std::find(steps.begin(), steps.end(), settings.data().scanStep);
    const float next = at == steps.end() || at + 1 == steps.end() ? steps.front() : *(at + 1);
    (void)settings.setScanning(settings.data().scanning, next);
    apply(settings.data());
    showSettings();
}

void ScanningOption::showSettings() {
    const SettingsData& settings = Settings::instance().data();
    DataHolder* data = DataHolder::getInstance();
    switch_->setTitleText(data->getStrVal(settings.scanning ? "On" : "Off"));
    if (mv::Label* title = switch_->getTitleLabel()) {
        mv::LabelStyle style = title->getStyle();
        style.color = settings.scanning ? SceneParts::kTitleBlue : kOffColour;
        switch_->setTitleStyle(style);
    }
    step_->setTitleText(data->getStrVal(stepKey(settings.scanStep)));
}
