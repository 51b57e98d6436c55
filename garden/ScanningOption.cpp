// The switch scanning option: its title, its two buttons, and the settings they change.
#include "garden/ScanningOption.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Label.h"
#include "garden/SceneParts.h"
#include "state/DataHolder.h"

namespace {

// Shows two settings as button titles and changes them on a completed hold. Both buttons take the
// same path: toggled() or stepped() writes the scanning flag and step as a pair to Settings,
// apply() passes the stored pair to the focus, and showSettings() redraws both titles. The node
// keeps no copy of either value, so Settings stays the one source for titles and focus.
constexpr float kTitleSize = 30.0f;
constexpr float kButtonsBelow = 70.0f;
constexpr float kButtonApart = 65.0f;
constexpr float kButtonTitleSize = 24.0f;
// Off reads as the digital clock's grey buttons, on in the titles' blue.
constexpr mv::Color3B kOffColour{80, 80, 80};

// The texts key of a step's label: "ScanStep.1.5".
std::string stepKey(float seconds) {
    char key[32];
    // %g drops trailing zeros, so 1.0f gives "ScanStep.1" and 2.5f "ScanStep.2.5"; the texts' keys
    // must be spelled that way.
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
    switch_ = addButton(-kButtonApart, "switch", &ScanningOption::toggled);
    step_ = addButton(kButtonApart, "step", &ScanningOption::stepped);
    // Needs both buttons in place, and gives them their first titles, as addButton() sets none.
    showSettings();
    return true;
}

mv::HoldButton* ScanningOption::addButton(float x, const char* name, void (ScanningOption::*changed)()) {
    mv::ButtonStyle style;
    style.normalImage = "img/lvl_button.png";
    style.titleStyle.font = SceneParts::kFont;
    style.titleStyle.size = kButtonTitleSize;
    style.titleStyle.color = kOffColour;
    mv::HoldButton* button =
        mv::HoldButton::create(style, SceneParts::kOptionRing, SceneParts::kParentHoldSeconds);
    button->setPosition(x, -kButtonsBelow);
    button->setHeldHandler([this, changed](mv::HoldButton*) { (this->*changed)(); });
    addChild(button, 0, name);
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
    // Steps to the next entry and wraps: with 1, 1.5 and 2.5 in that order, 1.5 leads to 2.5 and
    // 2.5 back to 1. A stored step not in the list also restarts at the first; that test comes
    // first because at + 1 is invalid at the end.
    const float next = at == steps.end() || at + 1 == steps.end() ? steps.front() : *(at + 1);
    (void)settings.setScanning(settings.data().scanning, next);
    apply(settings.data());
    showSettings();
}

void ScanningOption::showSettings() {
    const SettingsData& settings = Settings::instance().data();
    DataHolder* data = DataHolder::getInstance();
    mv::Button* onOff = switch_->getButton();
    onOff->setTitleText(data->getStrVal(settings.scanning ? "On" : "Off"));
    if (mv::Label* title = onOff->getTitleLabel()) {
        // Starts from the label's present style so that only the colour changes and addButton()'s
        // font and size stay.
        mv::LabelStyle style = title->getStyle();
        style.color = settings.scanning ? SceneParts::kTitleBlue : kOffColour;
        onOff->setTitleStyle(style);
    }
    step_->getButton()->setTitleText(data->getStrVal(stepKey(settings.scanStep)));
}
