// The levels of one block as a winding path of numbered buttons in a scroll view, over the background;
// each button shows its lock or its stars, and an open one starts its lesson. The top row holds the back
// button and, in the other corner, the block's picture from the main menu; the block's name is said as
// the menu opens.
#pragma once

#include <array>
#include <vector>

#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "garden/EggTimer.h"

class DynamicBackground;

class LevelMenu : public mv::Layer {
public:
    static constexpr float kRowStep = 90.0f;
    static constexpr int kStarsPerLevel = 3;
    // The block's picture, larger than on its cloud: about as large as the back button across from it.
    static constexpr float kTitlePictureScale = 1.4f;

    // The scene holds the menu as its child named "menu".
    static mv::Scene* createScene(int block);
    static LevelMenu* create(int block);

    // Where level `level`'s button stands in the scroll view's inner area of width `width`.
    static mv::Point levelPosition(int level, float width);

    // Shows the level's lock exactly when locked, and greys its button then.
    void setLocked(int level, bool locked);
    // Shows or hides the level's three stars; shown, the first `stars` are filled.
    void setStars(int level, bool show, int stars);

    [[nodiscard]] int getBlock() const { return block_; }
    [[nodiscard]] mv::ScrollView* getScrollView() const { return scroll_; }

    [[nodiscard]] DynamicBackground* getBackground() const { return background_; }

    void update(float dt) override;
    // Says the block's name as the menu comes into view, for a child who cannot read it.
    void onEnter() override;

private:
    explicit LevelMenu(int block) : block_(block) {}
    bool init() override;

    void addBackground(mv::Size visible);
    void addLevels(mv::Size visible);
    void addTitlePicture(mv::Size visible);
    mv::Button* createLevelButton(int level);
    void touchEvent(mv::Button* sender, mv::Button::Event event);

    // What shows one level, held so that no update searches the tree (the nodes keep their names).
    struct LevelMarks {
        mv::Button* button = nullptr;
        mv::Sprite* lock = nullptr;
        std::array<mv::Sprite*, kStarsPerLevel> stars{};
    };

    int block_;
    int levelCount_ = 0;
    std::vector<LevelMarks> marks_;
    DynamicBackground* background_ = nullptr;
    mv::ScrollView* scroll_ = nullptr;
    EggTimer eggTimer_;
};
