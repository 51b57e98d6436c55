// The menus' ways for the keys and the switch (engine/Focus.h): the main menu's clouds from top to
// bottom, the open ones; the level menu's open levels along the path, then back. A screen reader hears
// each cloud's name, and each level's number and stars.
#pragma once

namespace mv {
class Button;
class FocusOrder;
}  // namespace mv
class LevelMenu;
class MainMenu;

class MenuFocus {
public:
    // Starts on free play.
    static mv::FocusOrder* mainMenu(MainMenu& menu, mv::Button* freePlay, mv::Button* journal);
    // Starts on the last open level, the one to play next.
    static mv::FocusOrder* levelMenu(LevelMenu& menu);
};
