// The frame budget of the whole game: each scene played headless for 600 frames, with the moves that
// bring its effects (answers, stars, puffs, the journal's cloud, the garden's sparkles), reported as the
// main thread's CPU time per frame, median and worst. Peak memory is the process's high-water mark
// after every scene has been drawn for real; run it alone:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/game/game_bench
//   ... --benchmark_filter=PeakMemory   (a clean process gives the game's own peak)
// "recording" frames are the game and the engine's work that a phone's CPU does; "gles" frames add
// llvmpipe's software drawing, which a phone leaves to its GPU.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "clocks/Clock.h"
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

constexpr int kFrames = 600;
constexpr int kTimeBlock = 2;

using Moves = std::function<void(mv::HeadlessDriver&, int frame)>;

struct SceneCase {
    const char* name;
    std::function<mv::Scene*(DataHolder&)> make;
    // Called before every frame with its number: the touches a child makes meanwhile.
    Moves moves;
};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

mv::Node* lessonLayer(mv::HeadlessDriver& driver) {
    mv::Scene* scene = driver.director().getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

mv::Point worldPosition(const mv::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

// Once the clocks have come in: the right clock is tapped, or OK on a clock left unset (a wrong
// answer: the drop, the shake and the fly-back), twice.
void answerLesson(mv::HeadlessDriver& driver, int frame) {
    if (frame != 150 && frame != 400) {
        return;
    }
    auto* lesson = dynamic_cast<ClockScene*>(lessonLayer(driver));
    if (!lesson) {
        return;
    }
    if (lesson->getOkButton()) {
        driver.tap(worldPosition(lesson->getOkButton()));
        return;
    }
    int hour = 0;
    int minute = 0;
    dynamic_cast<Clock*>(lesson->getChildByName(ClockScene::kReferenceName))->getTime(hour, minute);
    if (mv::Node* right = lesson->getChildByName(ClockScene::choiceClockName(hour, minute))) {
        driver.tap(worldPosition(right));
    }
}

mv::Scene* lessonOfKind(DataHolder& store, int kind) {
    return ClockScene::createScene(store.getDescription(kTimeBlock, kind));
}

const std::vector<SceneCase>& sceneCases() {
    static const std::vector<SceneCase> kCases = {
        {"MainMenu", [](DataHolder&) { return MainMenu::createScene(); }, {}},
        {"LevelMenu", [](DataHolder&) { return LevelMenu::createScene(0); },
         // A flick up the path of levels and back down, with the glide after each.
         [](mv::HeadlessDriver& driver, int frame) {
             if (frame == 100 || frame == 350) {
                 float from = frame == 100 ? 200.0f : 600.0f;
                 float to = frame == 100 ? 600.0f : 200.0f;
                 driver.touchDown({240.0f, from});
                 for (int i = 1; i <= 8; ++i) {
                     driver.touchMove({240.0f, from + (to - from) * static_cast<float>(i) / 8.0f});
                 }
                 driver.touchUp({240.0f, to});
             }
         }},
        {"LessonPickAnalog", [](DataHolder& store) { return lessonOfKind(store, 0); }, answerLesson},
        {"LessonPickDigital", [](DataHolder& store) { return lessonOfKind(store, 1); }, answerLesson},
        {"LessonSetAnalog", [](DataHolder& store) { return lessonOfKind(store, 2); }, answerLesson},
        {"LessonSetDigital", [](DataHolder& store) { return lessonOfKind(store, 3); }, answerLesson},
        {"FreePlay", [](DataHolder&) { return ClockScene::createScene(nullptr); }, {}},
        // The last growth step of the game: the tree reaches its full age under the sparkles, which
        // drift on for the rest of the run.
        {"GardenFullGrowth",
         [](DataHolder& store) {
             store.setTreeAge(1020);
             store.growTree(60);
             return GrowScene::createScene(false, 0, 4);
         },
         {}},
        // The wipe question's cloud grows, and is cancelled.
        {"Journal", [](DataHolder&) { return Statistics::createScene(); },
         [](mv::HeadlessDriver& driver, int frame) {
             if (frame == 60) {
                 driver.tap({240.0f, 60.0f});
             } else if (frame == 300) {
                 driver.tap({180.0f, 210.0f});
             }
         }},
    };
    return kCases;
}

void useFreshGame() {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    auto folder = std::filesystem::temp_directory_path() / "mirvaldex_game_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    mv::Files::setWritablePath(folder.string() + "/");
    mv::Language::setOverride("en");
    DataHolder::destroyInstance();
}

// The launch as the program runs it, then the scene shown at once.
bool launch(mv::HeadlessDriver& driver) {
    AppDelegate app;
    mv::Random::seed(7);
    return driver.ok() && app.applicationDidFinishLaunching();
}

void BM_FrameBudget(benchmark::State& state, const SceneCase& scene, mv::RendererKind renderer) {
    useFreshGame();
    mv::HeadlessDriver::Settings settings;
    settings.renderer = renderer;
    mv::HeadlessDriver driver(settings);
    if (!launch(driver)) {
        state.SkipWithError("the game could not start");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        driver.show(scene.make(*DataHolder::getInstance()));
        frames.clear();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (scene.moves) {
                scene.moves(driver, frame);
            }
            double start = threadSeconds();
            driver.step();
            frames.push_back(threadSeconds() - start);
        }
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0));
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
    state.counters["worst_ms"] = frames.back() * 1e3;
    DataHolder::destroyInstance();
}

// Every scene drawn for real in one run of the game; the process's largest resident size so far.
void BM_PeakMemory(benchmark::State& state, mv::RendererKind renderer) {
    useFreshGame();
    mv::HeadlessDriver::Settings settings;
    settings.renderer = renderer;
    mv::HeadlessDriver driver(settings);
    if (!launch(driver)) {
        state.SkipWithError("the game could not start");
        return;
    }
    for (auto _ : state) {
        for (const SceneCase& scene : sceneCases()) {
            driver.show(scene.make(*DataHolder::getInstance()));
            for (int frame = 0; frame < kFrames / 4; ++frame) {
                if (scene.moves) {
                    scene.moves(driver, frame);
                }
                driver.step();
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    DataHolder::destroyInstance();
}

void registerBenchmarks() {
    const std::pair<mv::RendererKind, const char*> renderers[] = {{mv::RendererKind::Recording, "recording"},
                                                                  {mv::RendererKind::Gles, "gles"}};
    // First, so that a full run reports the game's peak before the other cases add theirs.
    for (auto [kind, label] : renderers) {
        std::string name = std::string("BM_PeakMemory/") + label;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [kind = kind](benchmark::State& state) { BM_PeakMemory(state, kind); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    for (const SceneCase& scene : sceneCases()) {
        for (auto [kind, label] : renderers) {
            std::string name = std::string("BM_FrameBudget/") + scene.name + "/" + label;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [&scene, kind = kind](benchmark::State& state) { BM_FrameBudget(state, scene, kind); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

const bool kRegistered = (registerBenchmarks(), true);

}  // namespace
