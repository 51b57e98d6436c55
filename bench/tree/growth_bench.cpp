// What growing the tree costs: one growth step at every age from 0 to 1080, as the garden takes them
// (one unit per 0.1 s, the fall and the bird running on their actions between the steps), and creating
// the time-of-day background of every scene around a full-grown tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "garden/DynamicBackground.h"
#include "state/DataHolder.h"
#include "support/TempFolder.h"
#include "tree/DynamicTree.h"

namespace {

// A headless engine and a state store over a writable folder of its own, as at launch.
class Stage {
public:
    Stage() {
        mv::setLogQuiet(true);
        mv::Files::setWritablePath(folder_.path());
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        if (!driver_.ok()) {
            std::abort();
        }
        DataHolder::destroyInstance();
        if (!DataHolder::getInstance()->loadState()) {
            std::abort();
        }
        scene_ = mv::Scene::create();
        driver_.show(scene_);
    }
    ~Stage() { DataHolder::destroyInstance(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    mv::HeadlessDriver& driver() { return driver_; }
    mv::Scene* scene() { return scene_; }

private:
    TempFolder folder_{"mirvaldex-growth-"};
    mv::HeadlessDriver driver_{{mv::RendererKind::Recording}};
    mv::Scene* scene_ = nullptr;
};

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Each iteration grows a new tree from 0 to 1080; the reported time is the sum of the 1080 steps. The
// counters give the median step and the worst age's step (its median over the iterations, so one
// preempted step does not count as the tree's cost), in microseconds.
void growthStepEveryAge(benchmark::State& state) {
    Stage stage;
    std::vector<std::vector<double>> stepsByAge(DynamicTree::kFullAge + 1);
    for (auto _ : state) {
        mv::Ref<DynamicTree> tree = DynamicTree::create();
        // As the background does when the growth still to show reaches the hatching.
        tree->prepareHatching();
        stage.scene()->addChild(tree);
        double total = 0.0;
        for (int age = 1; age <= DynamicTree::kFullAge; ++age) {
            const auto start = std::chrono::steady_clock::now();
            tree->grow(1);
            const std::chrono::duration<double> step = std::chrono::steady_clock::now() - start;
            stepsByAge[static_cast<std::size_t>(age)].push_back(step.count() * 1e6);
            total += step.count();
            stage.driver().advance(0.1f);
        }
        state.SetIterationTime(total);
        stage.scene()->removeChild(tree);
    }
    std::vector<double> medians;
    std::vector<double> all;
    int worstAge = 1;
    double worst = 0.0;
    int slowestAge = 1;
    double slowest = 0.0;
    for (int age = 1; age <= DynamicTree::kFullAge; ++age) {
        const auto& steps = stepsByAge[static_cast<std::size_t>(age)];
        const double median = percentile(steps, 0.5);
        if (median > worst) {
            worst = median;
            worstAge = age;
        }
        medians.push_back(median);
        const double longest = *std::max_element(steps.begin(), steps.end());
        if (longest > slowest) {
            slowest = longest;
            slowestAge = age;
        }
        all.insert(all.end(), steps.begin(), steps.end());
    }
    state.counters["median_us"] = percentile(all, 0.5);
    state.counters["p99_us"] = percentile(medians, 0.99);
    state.counters["worst_us"] = worst;
    state.counters["worst_age"] = worstAge;
    state.counters["max_single_us"] = slowest;
    state.counters["max_single_age"] = slowestAge;
}
BENCHMARK(growthStepEveryAge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The background every scene builds when it is entered, around the full-grown tree.
void createBackgroundAt1080(benchmark::State& state) {
    Stage stage;
    DataHolder::getInstance()->setTreeAge(DynamicTree::kFullAge);
    for (auto _ : state) {
        mv::Ref<DynamicBackground> background = DynamicBackground::create({240.0f, 160.0f});
        benchmark::DoNotOptimize(background.get());
        background.reset();
        mv::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(createBackgroundAt1080)->Unit(benchmark::kMillisecond);

}  // namespace
