// The real routes of the scene flow, from each scene's own createScene.
#include "app/SceneRoutes.h"

#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Director.h"
#include "garden/GrowScene.h"
#include "garden/SceneFlow.h"
#include "garden/Statistics.h"
#include "lesson/ClockScene.h"

namespace {

// Replaces the running scene instead of stacking on it, so going back builds a new menu, whose
// init reads the locks and stars again.
void fadeTo(mv::Scene* scene) {
    mv::Director::getInstance()->replaceScene(scene, SceneRoutes::kFadeSeconds);
}

}  // namespace

// Must run before a button or back key can ask for a route; the launch calls it just before making
// the main menu. Ending the game is the one route without a fade.
void SceneRoutes::install() {
    SceneFlow::install({
        .mainMenu = [] { fadeTo(MainMenu::createScene()); },
        .levelMenu = [](int block) { fadeTo(LevelMenu::createScene(block)); },
        .lesson = [](LevelDescription* description) { fadeTo(ClockScene::createScene(description)); },
        .garden = [](bool final, int block,
                     int level) { fadeTo(GrowScene::createScene(final, block, level)); },
        .journal = [] { fadeTo(Statistics::createScene()); },
        .endGame = [] { mv::Director::getInstance()->end(); },
    });
}
