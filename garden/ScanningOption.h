// The journal's switch scanning option: a title on the sky and two round buttons, one that turns
// scanning on and off and one that chooses its step (1, 1.5 or 2.5 s). Like every setting, each is a
// parent's to change: it acts only when held, its ring filling. Each change is kept in the settings
// file and given to the focus at once.
#pragma once

#include "engine/Node.h"
#include "engine/ui/HoldButton.h"
#include "state/Settings.h"

class ScanningOption : public mv::Node {
public:
    // The node's position is the middle of its title; the buttons stand below it.
    static ScanningOption* create();

    // Gives the focus the settings' scanning, as the game starts and after each change.
    static void apply(const SettingsData& settings);

    // Named "switch" and "step".
    [[nodiscard]] mv::HoldButton* getSwitch() const { return switch_; }
    [[nodiscard]] mv::HoldButton* getStep() const { return step_; }

private:
    ScanningOption() = default;
    bool init() override;

    mv::HoldButton* addButton(float x, const char* name, void (ScanningOption::*changed)());
    void toggled();
    void stepped();
    // The buttons' titles as the settings are now.
    void showSettings();

    mv::HoldButton* switch_ = nullptr;
    mv::HoldButton* step_ = nullptr;
};
