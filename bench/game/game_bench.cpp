// The frame budget of the whole game: each scene played headless for 600 frames, with the moves that
// bring its effects (answers, stars, puffs, the journal's cloud, the garden's sparkles), reported as the
// main thread's CPU time per frame, median and worst, with the draw calls, GL calls and bytes sent per
// frame. Then the time to build each scene (the frame on which it is made and first drawn), and each
// scene against the bare loop of its own vertices. Peak memory is the process's high-water mark after
// every scene has been drawn for real; run it alone:
//   build/bench/game/game_bench
//   ... --benchmark_filter=PeakMemory   (a clean process gives the game's own peak)
//   ... --benchmark_filter='SceneBuild/LessonPickAnalog/'   (one case alone: a cold first build)
// "counting" frames are the game and the engine's work that a phone's CPU does, with a renderer that
// only counts; "recording" frames add the recording renderer's copies; "gles" frames add the GLES
// renderer and llvmpipe's software drawing, which a phone leaves to its GPU.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BareFrame.h"
#include "app/AppDelegate.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "bench/FreshDataFolder.h"
#include "clocks/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RenderBackend.h"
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
        // The four clocks to pick from come in and wait: no answer.
        {"LessonPickAnalogIdle", [](DataHolder& store) { return lessonOfKind(store, 0); }, {}},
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

// Each game starts from a fresh data folder, as a first launch does.
void useFreshGame() {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::Files::setWritablePath(freshDataFolder());
    mv::Language::setOverride("en");
    DataHolder::destroyInstance();
}

// The launch as the program runs it, then the scene shown at once.
bool launch(mv::HeadlessDriver& driver) {
    AppDelegate app;
    mv::Random::seed(7);
    return driver.ok() && app.applicationDidFinishLaunching();
}

template <typename T>
T medianOf(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

template <typename T>
T largestOf(const std::vector<T>& values) {
    return values.empty() ? T{} : *std::max_element(values.begin(), values.end());
}

struct FrameFigures {
    std::vector<double> seconds;
    std::vector<int> drawCalls;
    std::vector<int> glCalls;
    std::vector<double> kilobytesSent;

    void add(double frameSeconds, const mv::RenderStats& stats) {
        seconds.push_back(frameSeconds);
        drawCalls.push_back(stats.drawCalls);
        glCalls.push_back(stats.glCalls);
        kilobytesSent.push_back(static_cast<double>(stats.bytesUploaded) / 1024.0);
    }

    void report(benchmark::State& state) const {
        state.counters["median_ms"] = medianOf(seconds) * 1e3;
        state.counters["worst_ms"] = largestOf(seconds) * 1e3;
        state.counters["draw_calls"] = medianOf(drawCalls);
        state.counters["draw_calls_max"] = largestOf(drawCalls);
        state.counters["gl_calls"] = medianOf(glCalls);
        state.counters["gl_calls_max"] = largestOf(glCalls);
        state.counters["sent_KB"] = medianOf(kilobytesSent);
        state.counters["sent_KB_max"] = largestOf(kilobytesSent);
    }
};

std::unique_ptr<mv::HeadlessDriver> startGame(benchmark::State& state, mv::RendererKind renderer) {
    useFreshGame();
    mv::HeadlessDriver::Settings settings;
    settings.renderer = renderer;
    auto driver = std::make_unique<mv::HeadlessDriver>(settings);
    if (!launch(*driver)) {
        state.SkipWithError("the game could not start");
        return nullptr;
    }
    // The start-up's first frame, which also sets the GL driver up, as the game's first frame does.
    driver->step();
    return driver;
}

void BM_FrameBudget(benchmark::State& state, const SceneCase& scene, mv::RendererKind renderer) {
    auto driver = startGame(state, renderer);
    if (!driver) {
        return;
    }
    FrameFigures figures;
    for (auto _ : state) {
        driver->show(scene.make(*DataHolder::getInstance()));
        figures = {};
        for (int frame = 0; frame < kFrames; ++frame) {
            if (scene.moves) {
                scene.moves(*driver, frame);
            }
            double start = threadSeconds();
            driver->step();
            figures.add(threadSeconds() - start, driver->director().getRenderer()->stats());
        }
        state.SetIterationTime(std::accumulate(figures.seconds.begin(), figures.seconds.end(), 0.0));
    }
    figures.report(state);
    driver.reset();
    DataHolder::destroyInstance();
}

// Making the scene and the frame that first draws it (its textures sent), as a scene change does.
// The first build of a fresh game decodes every image the scene shows; later ones find them loaded.
void BM_SceneBuild(benchmark::State& state, const SceneCase& scene) {
    constexpr int kBuilds = 10;
    auto driver = startGame(state, mv::RendererKind::Gles);
    if (!driver) {
        return;
    }
    std::vector<double> builds;
    std::vector<double> makes;
    for (auto _ : state) {
        for (int i = 0; i < kBuilds; ++i) {
            double start = threadSeconds();
            mv::Scene* made = scene.make(*DataHolder::getInstance());
            makes.push_back(threadSeconds() - start);
            driver->show(made);
            builds.push_back(threadSeconds() - start);
        }
        state.SetIterationTime(std::accumulate(builds.begin(), builds.end(), 0.0));
    }
    state.counters["first_ms"] = builds.front() * 1e3;
    state.counters["first_make_ms"] = makes.front() * 1e3;  // the rest is the frame: layout, upload, draw
    state.counters["median_ms"] = medianOf(builds) * 1e3;
    state.counters["worst_ms"] = largestOf(builds) * 1e3;
    driver.reset();
    DataHolder::destroyInstance();
}

// The scene's frames against the bare loop of the same vertices, frame for frame in the same run:
// the ratio is what the scene graph, actions and game add to the least a frame can cost.
void BM_BareLoop(benchmark::State& state, const SceneCase& scene) {
    constexpr int kSettleFrames = 150;  // the clocks have come in, the garden has grown a while
    constexpr int kComparedFrames = 300;
    auto driver = startGame(state, mv::RendererKind::Gles);
    if (!driver) {
        return;
    }
    std::vector<double> game;
    std::vector<double> bare;
    int bareDraws = 0;
    for (auto _ : state) {
        driver->show(scene.make(*DataHolder::getInstance()));
        driver->step(kSettleFrames);
        BareFrame frame(driver->director().getDrawList());
        mv::RenderBackend& renderer = *driver->director().getRenderer();
        const mv::RenderTarget target{480, 800, mv::PixelRect{0, 0, 480, 800}, mv::kBlack4F, mv::kBlack4F};
        for (int i = 0; i < kComparedFrames; ++i) {
            double start = threadSeconds();
            driver->step();
            double middle = threadSeconds();
            frame.draw(renderer, target);
            double end = threadSeconds();
            game.push_back(middle - start);
            bare.push_back(end - middle);
        }
        bareDraws = renderer.stats().drawCalls;
        state.SetIterationTime(std::accumulate(game.begin(), game.end(), 0.0));
    }
    state.counters["game_ms"] = medianOf(game) * 1e3;
    state.counters["bare_ms"] = medianOf(bare) * 1e3;
    state.counters["ratio"] = medianOf(game) / medianOf(bare);
    state.counters["bare_draw_calls"] = bareDraws;
    driver.reset();
    DataHolder::destroyInstance();
}

// Every scene drawn for real in one run of the game; the process's largest resident size so far.
void BM_PeakMemory(benchmark::State& state, mv::RendererKind renderer) {
    auto driver = startGame(state, renderer);
    if (!driver) {
        return;
    }
    for (auto _ : state) {
        for (const SceneCase& scene : sceneCases()) {
            driver->show(scene.make(*DataHolder::getInstance()));
            for (int frame = 0; frame < kFrames / 4; ++frame) {
                if (scene.moves) {
                    scene.moves(*driver, frame);
                }
                driver->step();
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    driver.reset();
    DataHolder::destroyInstance();
}

void registerBenchmarks() {
    const std::pair<mv::RendererKind, const char*> renderers[] = {{mv::RendererKind::Counting, "counting"},
                                                                  {mv::RendererKind::Recording, "recording"},
                                                                  {mv::RendererKind::Gles, "gles"}};
    // First, so that a full run reports the game's peak before the other cases add theirs.
    for (auto [kind, label] : {renderers[1], renderers[2]}) {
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
    for (const SceneCase& scene : sceneCases()) {
        std::string build = std::string("BM_SceneBuild/") + scene.name;
        benchmark::RegisterBenchmark(build.c_str(),
                                     [&scene](benchmark::State& state) { BM_SceneBuild(state, scene); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        std::string bare = std::string("BM_BareLoop/") + scene.name;
        benchmark::RegisterBenchmark(bare.c_str(),
                                     [&scene](benchmark::State& state) { BM_BareLoop(state, scene); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

const bool kRegistered = (registerBenchmarks(), true);

}  // namespace
