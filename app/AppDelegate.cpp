// Launch: view settings, the resources it needs, seeding, sounds, state, the player's settings (the
// voice and switch scanning), scene routes and the main menu.
#include "app/AppDelegate.h"

#include <array>
#include <ctime>
#include <utility>
#include <vector>

#include "app/LaunchResources.h"
#include "app/MainMenu.h"
#include "app/SceneRoutes.h"
#include "app/view/GameView.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Language.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "garden/ScanningOption.h"
#include "state/DataHolder.h"
#include "state/Languages.h"
#include "state/Settings.h"
#include "state/Voice.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;

// The lesson's sounds that must not wait for decoding when first played.
constexpr std::array<const char*, 4> kPreloadedSounds{"sound/xylophone-sweep.mp3", "sound/xylophone-e1.mp3",
                                                      "sound/xylophone-g.mp3", "sound/xylophone-c2.mp3"};

// Every image the scenes show, decoded at start-up so that no scene change waits for one.
constexpr auto kGameImages = {"img/back.png",         "img/btn_round.png",    "img/btn_round_press.png",
                              "img/cancel.png",       "img/center_clock.png", "img/clock_bg.png",
                              "img/clock_spot.png",   "img/clock_stick.png",  "img/cloud.png",
                              "img/d_0.png",          "img/d_1.png",          "img/d_2.png",
                              "img/d_3.png",          "img/d_4.png",          "img/d_5.png",
                              "img/d_6.png",          "img/d_7.png",          "img/d_8.png",
                              "img/d_9.png",          "img/d_clc_bg.png",     "img/d_column.png",
                              "img/forward.png",      "img/hour_arrow.png",   "img/lock.png",
                              "img/lvl_button.png",   "img/menu_hour.png",    "img/menu_journal.png",
                              "img/menu_minute.png",  "img/menu_play.png",    "img/menu_time.png",
                              "img/minute_arrow.png", "img/moon.png",         "img/ok.png",
                              "img/particle.png",     "img/particle_s.png",   "img/replay.png",
                              "img/speaker.png",      "img/sstar.png",        "img/sstar_out.png",
                              "img/star.png",         "img/star_out.png",     "img/sun.png",
                              "img/voice_off.png"};

}  // namespace

mv::ContextAttributes AppDelegate::contextAttributes() const {
    mv::ContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamples = 0;
    return attributes;
}

std::string AppDelegate::anotherCopyNotice(const std::string& language) const {
    return languageFor(language).anotherCopy;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The engine opened the view, named "Mirvaldex", before launching.
    mv::Director* director = mv::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    GameView::applyTo(*director);

    if (!LaunchResources::present()) {
        return false;
    }

    auto now = std::time(nullptr);
    mv::Random::seed48(static_cast<long>(now));
    // The twister draws the lesson's times and the journal's puffs; left unseeded, every launch would
    // ask the same questions.
    mv::Random::seed(static_cast<std::uint32_t>(now));

    for (const char* sound : kPreloadedSounds) {
        mv::Audio::instance().preload(sound);
    }
    // In the browser each long step of the launch is a task of its own, so that the page stays live.
    mv::TextureCache& textures = mv::TextureCache::instance();
    std::vector<mv::TextureCache::Decoded> images = textures.decodeToKeep(kGameImages);
    director->yieldToEventLoop();
    textures.keepDecoded(std::move(images));
    director->yieldToEventLoop();
    if (!LaunchResources::drawable()) {
        return false;
    }
    director->yieldToEventLoop();
    // Without levels there is nothing to show; the store has said which files it could not read.
    if (!DataHolder::getInstance()->loadState()) {
        return false;
    }
    director->yieldToEventLoop();
    // The voice speaks the game's language, unless the player's settings have it switched off.
    Settings::instance().load();
    Voice::instance().setLanguage(mv::Language::device());
    Voice::instance().setEnabled(Settings::instance().data().voice);
    ScanningOption::apply(Settings::instance().data());
    SceneRoutes::install();
    director->runWithScene(MainMenu::createScene());
    return true;
}
