// The journal: the stars earned in each lesson block over the garden, a wipe button that asks on a
// cloud of puffs before it erases all progress, and the player's options (the voice on or off).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "garden/NoonLayer.h"
#include "state/LessonBlocks.h"

class Statistics : public NoonLayer {
public:
    static constexpr int kCircleCount = 20;
    // Button tags.
    static constexpr int kWipeTag = 100;
    static constexpr int kCancelTag = 101;
    static constexpr int kConfirmTag = 102;
    // The voice switch, and the mark it shows while the voice is off.
    static constexpr const char* kVoiceSwitchName = "voice";
    static constexpr const char* kVoiceOffName = "voice_off";

    // The scene holds the journal as its child named "journal".
    static mv::Scene* createScene();
    static Statistics* create();

    // The block's star total as shown.
    [[nodiscard]] mv::Label* getStarCount(int block) const {
        return starCounts_[static_cast<std::size_t>(block)];
    }
    [[nodiscard]] mv::HoldButton* getVoiceSwitch() const { return voiceSwitch_; }

    void update(float dt) override;
    // Says the journal's name as it comes into view.
    void onEnter() override;

private:
    Statistics() = default;
    bool init() override;

    void addDataView();
    // The player's options, in a column down the right edge from the top, each held to change it as
    // the wipe is: the voice first.
    mv::HoldButton* addOption(int row, const std::string& image, const std::string& name,
                              std::function<void()> changed);
    void switchVoice();
    void showVoiceSetting();
    void button(mv::Button* sender, mv::Button::Event event);
    void wipeAsked(mv::Button* wipe);
    void cancelled();
    // Wipes the progress and bursts the cloud; false, with the question saying so, when the wipe failed.
    bool confirmed();
    void refreshCounts();
    void removeQuestion();
    void confirm(const std::string& text);
    void pushCircle(mv::Point point, float delay, const std::string& name);
    void popCircle(float delay, const std::string& name);
    void blow(mv::Point point);
    mv::Button* cancelButton();
    // OK acts only when held, so that a child's tap cannot wipe the progress.
    mv::HoldButton* confirmButton();
    template <typename QuestionButton>
    void fadeInEnabled(QuestionButton* button);

    // The wipe question's images, decoded while the journal is built, not when the question shows.
    std::vector<mv::Ref<mv::Texture>> preloaded_;
    std::array<mv::Label*, kBlockCount> starCounts_{};
    mv::HoldButton* voiceSwitch_ = nullptr;
};
