// What legible text costs: a sky title made with and without its outline, and a clock number drawn at
// half size (rendered again at its on-screen size on the first draw, from then on drawn as it is).
//   build/bench/engine/engine_bench --benchmark_filter=Label
#include <benchmark/benchmark.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace {

mv::LabelStyle titleStyle(float outlineWidth) {
    mv::LabelStyle style;
    style.size = 50.0f;
    style.outline = {outlineWidth, {10, 30, 70}, 230};
    return style;
}

// Making a label lays it out; its first draw renders what it shows.
void makeAndDraw(benchmark::State& state, const mv::LabelStyle& style, const char* text, float scale) {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::HeadlessDriver driver({mv::RendererKind::Recording});
    if (!driver.ok()) {
        state.SkipWithError("the director could not start");
        return;
    }
    const mv::Mat4 transform = glm::scale(mv::Mat4(1.0f), mv::Vec3(scale, scale, 1.0f));
    for (auto _ : state) {
        mv::Ref<mv::Label> label = mv::Label::create(text, style);
        mv::DrawList list;
        label->draw(list, transform, 255);
        benchmark::DoNotOptimize(list.entries().data());
    }
}

void BM_LabelTitlePlain(benchmark::State& state) {
    makeAndDraw(state, titleStyle(0.0f), "STATISTICS", 1.0f);
}
void BM_LabelTitleOutlined(benchmark::State& state) {
    makeAndDraw(state, titleStyle(2.5f), "STATISTICS", 1.0f);
}
void BM_LabelClockNumberHalfSize(benchmark::State& state) {
    mv::LabelStyle style;
    style.size = 18.0f;
    makeAndDraw(state, style, "40", 0.5f);
}

// A label already drawn at its size: what every later frame pays.
void BM_LabelClockNumberHalfSizeRedrawn(benchmark::State& state) {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::HeadlessDriver driver({mv::RendererKind::Recording});
    mv::LabelStyle style;
    style.size = 18.0f;
    mv::Ref<mv::Label> label = mv::Label::create("40", style);
    const mv::Mat4 transform = glm::scale(mv::Mat4(1.0f), mv::Vec3(0.5f, 0.5f, 1.0f));
    mv::DrawList list;
    for (auto _ : state) {
        list.clear();
        label->draw(list, transform, 255);
        benchmark::DoNotOptimize(list.entries().data());
    }
}

BENCHMARK(BM_LabelTitlePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelTitleOutlined)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelClockNumberHalfSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelClockNumberHalfSizeRedrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
