// Where a scene goes next. Scenes of the garden and of the lesson cannot see the menus above them, so
// the application installs the ways on at launch and every scene change goes through here; tests
// install routes of their own to see where a scene went.
#pragma once

#include <functional>

struct LevelDescription;

class SceneFlow {
public:
    struct Routes {
        std::function<void()> mainMenu;
        std::function<void(int block)> levelMenu;
        // Null for free play.
        std::function<void(LevelDescription* description)> lesson;
        // final: the closing screen after the last level; otherwise block and level of the next lesson.
        std::function<void(bool final, int block, int level)> garden;
        std::function<void()> journal;
        std::function<void()> endGame;
    };

    // Replaces every route; a route left empty is a programming error when it is taken.
    static void install(Routes routes);

    static void toMainMenu();
    static void toLevelMenu(int block);
    static void toLesson(LevelDescription* description);
    static void toGarden(bool final, int block, int level);
    static void toJournal();
    static void endGame();

private:
    static Routes& routes();
};
