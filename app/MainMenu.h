// The first scene and the hub of the game: the title over the background and a zigzag column of cloud
// buttons for free play, the three lesson blocks and the journal, each with its word and its picture;
// a locked block shows its lock, and its cloud and picture turn grey.
#pragma once

#include <string>

#include "app/MenuLayout.h"
#include "engine/ColorLayer.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "garden/EggTimer.h"

class DynamicBackground;

class MainMenu : public mv::ColorLayer {
public:
    // The text keys of the first and the last row's words; the blocks' rows say the blocks' names.
    static constexpr const char* kFreePlayTextKey = "Play";
    static constexpr const char* kJournalTextKey = "Statistics";

    // The scene holds the menu as its child named "menu".
    static mv::Scene* createScene();
    static MainMenu* create();

    // Shows the block's lock exactly when locked, and greys its button and picture then.
    void setLocked(int block, bool locked);

    [[nodiscard]] DynamicBackground* getBackground() const { return background_; }

    void update(float dt) override;

private:
    MainMenu() = default;
    bool init() override;

    mv::Button* createButton(const std::string& text);
    void addPicture(mv::Button* cloud, int row);
    void placeButtons(float width, float height);
    void addLocks();
    void touchEvent(mv::Button* sender, mv::Button::Event event);

    DynamicBackground* background_ = nullptr;
    mv::Button* freePlayButton_ = nullptr;
    mv::Button* journalButton_ = nullptr;
    EggTimer eggTimer_;
};
