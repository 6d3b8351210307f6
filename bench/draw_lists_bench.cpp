// The CPU side of drawing the frame-time scene (300 robots, each with a bar in world space,
// about 200 particles): what the camera sees, and the bars as flat drawing. Each beside a
// baseline that only reads every object's matrix, the least any renderer must do.

#include <benchmark/benchmark.h>

#include <vector>

#include "game/scene/showcase.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_draw_builder.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"

using namespace platform;

namespace {

// Brings up one headless 540 by 960 world and lets four benchmarks share it. Each benchmark calls
// TheScene before its loop, because Camera::main, MeshRenderer::allEnabled and Graphic::all are
// static lookups that read whatever the running host has set up. The timed loops never step the
// host, so every pass works on the same still scene, and counters are read from the lists once
// timing has ended.
struct Scene {
    // Declared before host, so it is built first and destroyed last, and spans the host's start
    // and shutdown.
    LogCapture log;
    HeadlessHost host;
    // Options() runs before the host is constructed, which puts the showcase registration ahead of
    // the host that asks for its scene by name.
    Scene() : host(Options()) {
        host.Start();
        host.StepFrames(3);
    }
    static HeadlessHost::Options Options() {
        Sources::RegisterShowcase();
        HeadlessHost::Options o;
        o.firstScene = "ShowcaseBench";
        o.screenWidth = 540;
        o.screenHeight = 960;
        o.runBeforeFirstScene = false;
        return o;
    }
};

Scene& TheScene() {
    // Built on the first call, so whichever benchmark runs first pays for the start-up, outside
    // its timed loop.
    static Scene scene;
    return scene;
}

void BM_SceneDrawList(benchmark::State& state) {
    TheScene();
    DrawList list;
    for (auto _ : state) {
        list.Build(*Camera::main());
        benchmark::DoNotOptimize(list.opaque.data());
    }
    double coarse = 0, vertices = 0;
    for (const MeshDraw& d : list.opaque) {
        // A draw with lod 0 adds nothing and one with any other lod adds 1, so this counts draws,
        // not levels.
        coarse += d.lod ? 1 : 0;
        vertices += double(d.mesh->vertices().size());
    }
    state.counters["drawn"] = double(list.opaque.size());
    state.counters["coarse"] = coarse;
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_SceneDrawList)->Unit(benchmark::kMicrosecond);

void BM_SceneMatricesBaseline(benchmark::State& state) {
    TheScene();
    std::vector<glm::mat4> models;
    for (auto _ : state) {
        // clear() keeps the capacity, so after the first pass the vector no longer has to grow.
        models.clear();
        for (const MeshRenderer* r : MeshRenderer::allEnabled()) models.push_back(r->transform()->localToWorldMatrix());
        benchmark::DoNotOptimize(models.data());
    }
}
BENCHMARK(BM_SceneMatricesBaseline)->Unit(benchmark::kMicrosecond);

void BM_WorldBars(benchmark::State& state) {
    TheScene();
    UiDrawList list;
    for (auto _ : state) {
        list.Clear();
        CanvasDrawBuilder::AddWorldCanvases(list, *Camera::main());
        benchmark::DoNotOptimize(list.layers.data());
    }
    // Only the first layer is counted, and the empty check keeps layers[0] from being read when
    // nothing was drawn.
    state.counters["items"] = list.layers.empty() ? 0.0 : double(list.layers[0].items.size());
}
BENCHMARK(BM_WorldBars)->Unit(benchmark::kMicrosecond);

void BM_WorldBarMatricesBaseline(benchmark::State& state) {
    TheScene();
    std::vector<glm::mat4> models;
    for (auto _ : state) {
        models.clear();
        for (const Graphic* g : Graphic::all()) models.push_back(g->transform()->localToWorldMatrix());
        benchmark::DoNotOptimize(models.data());
    }
}
BENCHMARK(BM_WorldBarMatricesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
