// The journal: the stars earned in each lesson block over the garden, and a wipe button that asks on a
// cloud of puffs before it erases all progress.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "garden/EggTimer.h"

class DynamicBackground;

class Statistics : public mv::ColorLayer {
public:
    static constexpr int kBlockCount = 3;
    static constexpr int kCircleCount = 20;
    // Button tags.
    static constexpr int kWipeTag = 100;
    static constexpr int kCancelTag = 101;
    static constexpr int kConfirmTag = 102;

    // The scene holds the journal as its child named "journal".
    static mv::Scene* createScene();
    static Statistics* create();

    // The block's star total as shown.
    [[nodiscard]] mv::Label* getStarCount(int block) const {
        return starCounts_[static_cast<std::size_t>(block)];
    }
    [[nodiscard]] DynamicBackground* getBackground() const { return background_; }

    void update(float dt) override;

private:
    Statistics() = default;
    bool init() override;

    void addDataView();
    void button(mv::Button* sender, mv::Button::Event event);
    void wipeAsked(mv::Button* wipe);
    void cancelled();
    void confirmed();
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

    mv::Size visible_;
    // The wipe question's images, decoded while the journal is built, not when the question shows.
    std::vector<mv::Ref<mv::Texture>> preloaded_;
    EggTimer eggTimer_{EggTimer::Clock::Runs};
    DynamicBackground* background_ = nullptr;
    std::array<mv::Label*, kBlockCount> starCounts_{};
};
