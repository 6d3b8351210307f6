// UI hit-testing of one pointer over 500 elements (10 panels of 50 boxes), on a screen overlay
// and on a world-space canvas seen through a camera, beside a naive baseline that walks the
// canvas tree and tests every element's rectangle; and one whole frame with a finger dragging
// over the same screen.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

using namespace platform;

namespace {

constexpr int kPanels = 10, kPerPanel = 50;

RectTransform* Box(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(&go->transform());
    rt->SetParent(parent, false);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    go->AddComponent<Image>();
    return rt;
}

// 10 panels stacked down the canvas, each with a 10x5 grid of boxes: 500 boxes + 10 panels.
Canvas* BuildScreen(RenderMode mode) {
    GameObject* go = GameObject::Create<RectTransform>("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = mode;
    if (mode == RenderMode::WorldSpace) {
        auto* rt = canvas->rectTransform();
        rt->SetSizeDelta({1080, 1920});
        rt->SetLocalScale(glm::vec3(0.01f));  // 10.8 x 19.2 world units
        rt->SetPosition({0, 0, 0});
    }
    for (int p = 0; p < kPanels; ++p) {
        RectTransform* panel = Box("Panel" + std::to_string(p), canvas->transform(), {0, p * 192.0f}, {1080, 192});
        for (int i = 0; i < kPerPanel; ++i)
            Box("Item", panel, {(i % 10) * 108.0f + 4, (i / 10) * 38.0f + 2}, {100, 34});
    }
    return canvas;
}

struct Scene {
    explicit Scene(RenderMode mode) : host(Options()) {
        Debug::SetConsoleEnabled(false);
        host.Start();
        if (mode == RenderMode::WorldSpace) {
            GameObject* cam = GameObject::Create("Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<Camera>()->fieldOfView = 60;
            cam->transform().SetPosition({0, 0, -17});
        }
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = BuildScreen(mode);
        host.Step();
    }
    static HeadlessHost::Options Options() {
        HeadlessHost::Options o;
        o.runBeforeFirstScene = false;
        return o;
    }
    HeadlessHost host;
    Canvas* canvas = nullptr;
};

glm::vec2 OverItem(RenderMode mode, const Canvas* canvas) {
    if (mode == RenderMode::ScreenSpaceOverlay) return {550, 1000};
    const Camera* cam = Camera::main();
    // The screen point of a box's centre on the world canvas.
    return glm::vec2(cam->WorldToScreenPoint(canvas->transform()->TransformPoint({550 - 540, 1000 - 960, 0})));
}

void BM_RaycastAll(benchmark::State& state) {
    const auto mode = static_cast<RenderMode>(state.range(0));
    Scene scene(mode);
    const glm::vec2 point = OverItem(mode, scene.canvas);
    std::size_t hits = 0;
    for (auto _ : state) {
        auto results = EventSystem::RaycastAll(point);
        hits = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["elements"] = static_cast<double>(Graphic::all().size());
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAll)->Arg(int(RenderMode::ScreenSpaceOverlay))->Arg(int(RenderMode::WorldSpace))->Unit(benchmark::kMicrosecond);

// Baseline: walk the tree every time and test every rectangle, topmost = last in draw order.
void BM_NaiveTreeWalk(benchmark::State& state) {
    const auto mode = static_cast<RenderMode>(state.range(0));
    Scene scene(mode);
    const glm::vec2 point = OverItem(mode, scene.canvas);
    const Camera* camera = scene.canvas->eventCamera();
    GameObject* top = nullptr;
    for (auto _ : state) {
        top = nullptr;
        for (Graphic* g : scene.canvas->gameObject()->GetComponentsInChildren<Graphic>())
            if (g->raycastTarget && RectTransformUtility::RectangleContainsScreenPoint(*g->rectTransform(), point, camera))
                top = g->gameObject();
        benchmark::DoNotOptimize(top);
    }
    state.counters["found"] = top != nullptr;
}
BENCHMARK(BM_NaiveTreeWalk)->Arg(int(RenderMode::ScreenSpaceOverlay))->Arg(int(RenderMode::WorldSpace))->Unit(benchmark::kMicrosecond);

// A whole engine frame while a finger drags across the 500-element overlay.
void BM_FrameWithDrag(benchmark::State& state) {
    Scene scene(RenderMode::ScreenSpaceOverlay);
    scene.host.TouchDown(0, {10, 10});
    scene.host.Step();
    float x = 10;
    for (auto _ : state) {
        x = x > 1000 ? 10 : x + 7;
        scene.host.TouchMove(0, {x, 1000});
        scene.host.Step();
    }
}
BENCHMARK(BM_FrameWithDrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
