// What 20 emitters of 100 live particles each cost per frame: the simulation alone, and the emitter
// nodes updated and queued as quad batches into a frame's draw list.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/particles/ParticleSystem.h"

namespace mv {
namespace {

constexpr int kEmitters = 20;
constexpr int kParticles = 100;
constexpr float kFrame = 1.0f / 60.0f;

// An endless fountain that holds about `kParticles` alive: a birth rate of max / life.
ParticleSettings fountain() {
    ParticleSettings settings;
    settings.maxParticles = kParticles;
    settings.texture = "img/particle.png";
    settings.emissionRate = static_cast<float>(kParticles);
    settings.life = {1.0f, 0.0f};
    settings.angle = {90.0f, 60.0f};
    settings.gravity.speed = {120.0f, 30.0f};
    settings.gravity.gravity = {0.0f, -200.0f};
    settings.gravity.radialAcceleration = {-20.0f, 10.0f};
    settings.startSize = {30.0f, 5.0f};
    settings.endSize = {10.0f, 5.0f};
    settings.positionVariance = {20.0f, 20.0f};
    return settings;
}

void BM_SimulationFrame(benchmark::State& state) {
    std::vector<ParticleSimulation> simulations;
    for (int i = 0; i < kEmitters; ++i) {
        simulations.emplace_back(fountain(), static_cast<std::uint32_t>(i + 1));
    }
    for (int frame = 0; frame < 120; ++frame) {
        for (ParticleSimulation& simulation : simulations) {
            simulation.update(kFrame, {240.0f, 400.0f});
        }
    }
    for (auto _ : state) {
        for (ParticleSimulation& simulation : simulations) {
            simulation.update(kFrame, {240.0f, 400.0f});
        }
        benchmark::ClobberMemory();
    }
    int live = 0;
    for (const ParticleSimulation& simulation : simulations) {
        live += simulation.liveCount();
    }
    state.counters["particles"] = live;
}
BENCHMARK(BM_SimulationFrame)->Unit(benchmark::kMicrosecond);

// Update plus drawing into the frame's list, as the director does for each emitter in the scene.
void BM_EmitterNodesFrame(benchmark::State& state) {
    setLogQuiet(true);
    Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    Ref<Node> root = Node::create();
    std::vector<ParticleSystem*> emitters;
    for (int i = 0; i < kEmitters; ++i) {
        ParticleSettings settings = fountain();
        settings.space = i % 2 == 0 ? ParticleSpace::Emitter : ParticleSpace::Scene;
        ParticleSystem* emitter = ParticleSystem::create(settings);
        emitter->setPosition(Point(24.0f * static_cast<float>(i), 400.0f));
        root->addChild(emitter);
        emitters.push_back(emitter);
    }
    DrawList list;
    auto frame = [&] {
        for (ParticleSystem* emitter : emitters) {
            emitter->update(kFrame);
        }
        list.clear();
        root->visit(list, Mat4(1.0f), 255);
    };
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(list.entries().data());
    }
    int live = 0;
    for (const ParticleSystem* emitter : emitters) {
        live += emitter->getParticleCount();
    }
    state.counters["particles"] = live;
    state.counters["batches"] = static_cast<double>(list.entries().size());
}
BENCHMARK(BM_EmitterNodesFrame)->Unit(benchmark::kMicrosecond);

// A whole frame through the director with the GLES renderer on the offscreen driver (llvmpipe here, so
// this mostly measures software rasterising): updates, drawing and the GPU work of the 2000 quads.
void BM_EmittersRenderedFrame(benchmark::State& state) {
    setLogQuiet(true);
    Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    HeadlessDriver driver;
    if (!driver.ok()) {
        state.SkipWithError("no GL context: the offscreen video driver (or SDL_VIDEODRIVER's) did not start");
        return;
    }
    Scene* scene = Scene::create();
    for (int i = 0; i < kEmitters; ++i) {
        ParticleSystem* emitter = ParticleSystem::create(fountain());
        emitter->setPosition(
            Point(24.0f * static_cast<float>(i) + 12.0f, 300.0f + 10.0f * static_cast<float>(i)));
        scene->addChild(emitter);
    }
    driver.show(scene);
    driver.step(120);
    for (auto _ : state) {
        driver.step();
    }
    const RenderStats stats = driver.director().getRenderer()->stats();
    state.counters["quads"] = stats.quads;
    state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(BM_EmittersRenderedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mv
