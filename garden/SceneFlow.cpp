// The installed routes of the scene flow.
#include "garden/SceneFlow.h"

#include <utility>

#include "engine/Assert.h"

// The routes are built on first use, and install() and the calls below share this one object
// through the reference.
SceneFlow::Routes& SceneFlow::routes() {
    static Routes installed;
    return installed;
}

void SceneFlow::install(Routes routes) { SceneFlow::routes() = std::move(routes); }

void SceneFlow::toMainMenu() {
    // Calling an empty std::function throws std::bad_function_call; the assertion names the
    // missing route first. The other ways on are guarded alike, and each passes its arguments
    // through unchanged.
    MV_ASSERT(routes().mainMenu, "no main-menu route installed");
    routes().mainMenu();
}

void SceneFlow::toLevelMenu(int block) {
    MV_ASSERT(routes().levelMenu, "no level-menu route installed");
    routes().levelMenu(block);
}

void SceneFlow::toLesson(LevelDescription* description) {
    MV_ASSERT(routes().lesson, "no lesson route installed");
    routes().lesson(description);
}

void SceneFlow::toGarden(bool final, int block, int level) {
    MV_ASSERT(routes().garden, "no garden route installed");
    routes().garden(final, block, level);
}

void SceneFlow::toJournal() {
    MV_ASSERT(routes().journal, "no journal route installed");
    routes().journal();
}

void SceneFlow::endGame() {
    MV_ASSERT(routes().endGame, "no end-game route installed");
    routes().endGame();
}
