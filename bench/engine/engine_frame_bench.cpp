// One frame of 1,000 sprites and a 20,000-vertex mesh: updates, actions, the scene visit, the draw
// list and the renderer. Reports the peak resident memory of the process as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "tools/demo/DemoScene.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kMeshVertices = 20001;  // 6,667 triangles

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

void runFrames(benchmark::State& state, mv::RendererKind renderer) {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::HeadlessDriver driver({renderer});
    if (!driver.ok()) {
        state.SkipWithError("the director could not start");
        return;
    }
    driver.show(demo::createCrowdScene(kSprites, kMeshVertices));
    driver.step(2);  // textures uploaded, caches warm
    for (auto _ : state) {
        driver.step();
    }
    mv::RenderStats stats = driver.director().getRenderer()->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["mesh_vertices"] = stats.customVertices;
    state.counters["peak_rss_MB"] = peakMegabytes();
}

void BM_FrameRecording(benchmark::State& state) {
    runFrames(state, mv::RendererKind::Recording);
}
void BM_FrameGles(benchmark::State& state) {
    runFrames(state, mv::RendererKind::Gles);
}

BENCHMARK(BM_FrameRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameGles)->Unit(benchmark::kMicrosecond);

}  // namespace
