// Renders the game's scenes with the real artwork into the README's pictures: the main menu, a level
// menu with progress, the garden mid-growth, the closing screen and the journal's wipe question.
// Usage: screens [--window WxH] [--lang CODE] [OUTPUT_FOLDER] (default: docs/images of the source tree).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "app/SceneRoutes.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "garden/GrowScene.h"
#include "garden/Statistics.h"
#include "state/DataHolder.h"
#include "state/Languages.h"
#include "tools/shots/LanguageOption.h"
#include "tools/shots/Shots.h"
#include "tools/shots/WindowOption.h"

namespace {

struct Shot {
    const char* file;
    // Sets up the progress the picture shows, then builds its scene.
    std::function<mv::Scene*(DataHolder&)> make;
    // What happens on screen before the picture is taken.
    std::function<void(mv::HeadlessDriver&)> play;
};

// Block 0 half done with mixed results, block 1 open, the tree grown twice: a child a few days in.
void somePlayed(DataHolder& data) {
    data.setTreeAge(120);
    const int stars[] = {3, 3, 2, 3, 1, 2, 3, 3, 2, 3, 2};
    for (int level = 0; level < 11; ++level) {
        data.completed(0, level, stars[level]);
    }
    data.setBlockLocked(1, false);
    data.openLevel(1, 0);
}

const Shot kShots[] = {
    {"scene-main-menu.png",
     [](DataHolder& data) {
         somePlayed(data);
         return MainMenu::createScene();
     },
     [](mv::HeadlessDriver& driver) { driver.advance(0.5f); }},
    {"scene-level-menu.png",
     [](DataHolder& data) {
         somePlayed(data);
         return LevelMenu::createScene(0);
     },
     [](mv::HeadlessDriver& driver) { driver.advance(0.5f); }},
    {"scene-garden.png",
     [](DataHolder& data) {
         data.setTreeAge(540);
         data.growTree(120);
         return GrowScene::createScene(false, 1, 0);
     },
     [](mv::HeadlessDriver& driver) { driver.advance(6.0f); }},
    {"scene-closing.png",
     [](DataHolder& data) {
         data.setTreeAge(1020);
         data.growTree(60);
         return GrowScene::createScene(true, 0, 0);
     },
     [](mv::HeadlessDriver& driver) { driver.advance(8.0f); }},
    {"scene-journal-confirm.png",
     [](DataHolder& data) {
         somePlayed(data);
         return Statistics::createScene();
     },
     [](mv::HeadlessDriver& driver) {
         driver.advance(0.5f);
         driver.tap({240.0f, 60.0f});
         driver.advance(1.5f);
         // A finger half way through the hold that OK needs: its ring half filled.
         driver.touchDown({300.0f, 210.0f});
         driver.advance(1.0f);
     }},
};

// Each picture starts from a first launch in an emptied data folder.
bool shoot(mv::HeadlessDriver& driver, const Shot& shot, const std::filesystem::path& data,
           const std::string& folder) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    mv::Files::setWritablePath(data.string() + "/");
    DataHolder::destroyInstance();
    if (!DataHolder::getInstance()->loadState()) {
        return false;
    }
    mv::Random::seed(2024);
    driver.show(shot.make(*DataHolder::getInstance()));
    shot.play(driver);
    return shots::saveScreenshot(driver, folder + "/" + shot.file);
}

}  // namespace

int main(int argc, char** argv) {
    mv::HeadlessDriver::Settings settings = shots::driverSettings();
    std::string language = languageTable()[0].code;
    const int given = argc;
    if (!shots::takeWindowOption(argc, argv, settings, "screens") ||
        !shots::takeLanguageOption(argc, argv, language, "screens")) {
        return 2;
    }
    if (argc < given && argc < 2) {
        std::fputs(
            "screens: --window and --lang need OUTPUT_FOLDER; the README's pictures are of the default "
            "window, in English\n",
            stderr);
        return 2;
    }
    std::string folder;
    const std::string options = shots::kWindowOptionHelp + shots::languageOptionHelp();
    const shots::Tool tool{"screens", "Renders the game's scenes with progress for the README.",
                           std::string(MIRVALDEX_SOURCE_DIR) + "/docs/images", options.c_str()};
    if (std::optional<int> status = shots::takeOutputFolder(argc, argv, tool, folder)) {
        return *status;
    }
    mv::setLogQuiet(true);
    // Whatever the machine's locale: the README's pictures are the same everywhere.
    mv::Language::setOverride(language);
    mv::HeadlessDriver driver(settings);
    if (!shots::applyGameView(driver, "screens")) {
        return 1;
    }
    SceneRoutes::install();
    const std::filesystem::path data = shots::scratchFolder("mirvaldex-screens");
    bool made = true;
    for (const Shot& shot : kShots) {
        if (!shoot(driver, shot, data, folder)) {
            mv::logError("screens: could not make %s", shot.file);
            made = false;
            break;
        }
    }
    DataHolder::destroyInstance();
    std::filesystem::remove_all(data);
    return made ? 0 : 1;
}
