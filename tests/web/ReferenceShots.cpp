// Renders what the browser test compares the web build with, headless on the desktop: the main menu
// and free play of a fresh game in English, 480 x 800 pixels, each two seconds after it was shown.
// Usage: web_reference_shots DATA_FOLDER OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "app/MainMenu.h"
#include "app/SceneRoutes.h"
#include "app/view/GameView.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Language.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"

namespace {

constexpr float kSettleSeconds = 2.0f;

bool shoot(mv::HeadlessDriver& driver, mv::Scene* scene, const std::string& file) {
    driver.show(scene);
    driver.advance(kSettleSeconds);
    return driver.saveScreenshot(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: web_reference_shots DATA_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    mv::Language::setOverride("en");
    mv::Files::setWritablePath(argv[1]);
    mv::HeadlessDriver driver;
    if (!driver.ok() || !DataHolder::getInstance()->loadState()) {
        return 1;
    }
    GameView::applyTo(driver.director());
    SceneRoutes::install();
    std::string out = std::string(argv[2]) + "/";
    bool saved = shoot(driver, MainMenu::createScene(), out + "main-menu.png") &&
                 shoot(driver, ClockScene::createScene(nullptr), out + "free-play.png");
    return saved ? 0 : 1;
}
