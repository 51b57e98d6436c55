// The reward garden between lessons: the tree plays its pending growth while the garden's clock runs
// fast and sparkles drift over it, then a button slides up to go on to the next lesson. After the last
// level it is the closing screen, with a title instead of that button.
#pragma once

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "garden/EggTimer.h"
#include "garden/NoonLayer.h"

class GrowScene : public NoonLayer {
public:
    // Growth steps shown per second, which is also how fast the garden's clock runs in minutes.
    static constexpr float kStepSeconds = EggTimer::kStepSeconds;
    static constexpr float kButtonSlideSeconds = 0.4f;

    // The scene holds the garden as its child named "garden". final: the closing screen; otherwise the
    // forward button opens level `level` of block `block`.
    static mv::Scene* createScene(bool final, int block, int level);
    static GrowScene* create();

    void setFinal();
    void setNext(int block, int level);
    // Sparkles around the point for `duration` seconds.
    void magic(mv::Point point, float duration);

    [[nodiscard]] int getPendingGrowth() const { return pendingGrowth_; }

    void update(float dt) override;

private:
    GrowScene() = default;
    bool init() override;

    void addControls();
    void forward(mv::Button* sender, mv::Button::Event event);
    void leaveToMainMenu();

    int pendingGrowth_ = 0;
    int nextBlock_ = 0;
    int nextLevel_ = 0;
};
