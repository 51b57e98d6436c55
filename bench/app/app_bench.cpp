// How long the game takes from nothing to its first drawn frame, and what one frame of each scene costs.
// "gles" frames include llvmpipe's drawing, "recording" frames only the game and the engine's scene walk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/AppDelegate.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "app/SceneRoutes.h"
#include "app/view/GameView.h"
#include "bench/FreshDataFolder.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "garden/GrowScene.h"
#include "garden/Statistics.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"

namespace {

void useGameFolders() {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::Files::setWritablePath(freshDataFolder());
    mv::Language::setOverride("en");
}

// From no director to the main menu on screen: the window and GL context, the delegate's launch (state
// seeded and loaded, sounds preloaded, textures and glyphs of the menu) and the first frame drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    useGameFolders();
    for (auto _ : state) {
        mv::Files::setWritablePath(freshDataFolder());
        DataHolder::destroyInstance();
        auto start = std::chrono::steady_clock::now();
        mv::HeadlessDriver driver;
        AppDelegate app;
        if (!driver.ok() || !app.applicationDidFinishLaunching()) {
            state.SkipWithError("the game could not start");
            return;
        }
        driver.step();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    DataHolder::destroyInstance();
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One scene shown, settled for a second, then measured frame by frame.
void measureFrames(benchmark::State& state, mv::RendererKind renderer,
                   const std::function<mv::Scene*()>& make,
                   const std::function<void(mv::HeadlessDriver&)>& prepare = {}) {
    useGameFolders();
    mv::HeadlessDriver::Settings settings;
    settings.renderer = renderer;
    mv::HeadlessDriver driver(settings);
    if (!driver.ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    DataHolder::destroyInstance();
    if (!DataHolder::getInstance()->loadState()) {
        state.SkipWithError("no state");
        return;
    }
    GameView::applyTo(driver.director());
    SceneRoutes::install();
    mv::Random::seed(7);
    driver.show(make());
    driver.advance(1.0f);
    if (prepare) {
        prepare(driver);
    }
    for (auto _ : state) {
        driver.step();
    }
    DataHolder::destroyInstance();
}

struct SceneCase {
    const char* name;
    std::function<mv::Scene*()> make;
    std::function<void(mv::HeadlessDriver&)> prepare;
};

const SceneCase kScenes[] = {
    {"MainMenu", [] { return MainMenu::createScene(); }, {}},
    {"LevelMenu", [] { return LevelMenu::createScene(0); }, {}},
    {"Lesson", [] { return ClockScene::createScene(DataHolder::getInstance()->getDescription(0, 0)); }, {}},
    {"FreePlay", [] { return ClockScene::createScene(nullptr); }, {}},
    // Mid-growth: a full block's growth pending, played at ten steps a second while measured.
    {"Garden",
     [] {
         DataHolder::getInstance()->growTree(360);
         return GrowScene::createScene(false, 1, 0);
     },
     {}},
    {"Journal", [] { return Statistics::createScene(); }, {}},
    {"JournalConfirmation", [] { return Statistics::createScene(); },
     [](mv::HeadlessDriver& driver) {
         driver.tap({240.0f, 60.0f});
         driver.advance(1.5f);
     }},
};

void registerSceneBenchmarks() {
    for (const SceneCase& scene : kScenes) {
        for (auto [kind, label] : {std::pair{mv::RendererKind::Gles, "gles"},
                                   std::pair{mv::RendererKind::Recording, "recording"}}) {
            std::string name = std::string("BM_Frame/") + scene.name + "/" + label;
            // Clang before 16 cannot capture a structured binding itself, only a copy made in the capture.
            benchmark::RegisterBenchmark(name.c_str(), [renderer = kind, &scene](benchmark::State& state) {
                measureFrames(state, renderer, scene.make, scene.prepare);
            })->Unit(benchmark::kMicrosecond);
        }
    }
}

const bool kRegistered = (registerSceneBenchmarks(), true);

}  // namespace
