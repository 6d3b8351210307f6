// A frame that takes robots from a scene object pool and hands them back, beside a frame that
// instantiates the same robots and destroys them: 300 (the measured case) and 30 (a usual pool).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/common/scene_object_pool.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/script.h"

using namespace platform;

namespace {

// Times two ways of having a batch of robots alive for one frame. Both build on the same template
// and a fresh headless host; one takes objects from a pool and switches them off afterwards, the
// other creates and destroys them. In each pass the host steps while the robots are active, so
// their scripts' share of the frame is part of both results.
struct Body : Script {
    float hp = 0;
    // Set on enabling rather than at construction, so a robot that is switched on again starts
    // from 10 and not from its last value.
    void OnEnable() override { hp = 10; }
};
struct Walker : Script {
    float speed = 0;
    void Update() override { transform()->Translate({0, 0, speed}); }
};

// A robot-sized template: a root with two scripts and two parts under it.
std::shared_ptr<Prefab> RobotTemplate() {
    return std::make_shared<Prefab>("Robot", [](GameObject& root) {
        root.AddComponent<Body>();
        // The speed is given here, as the template builds the object; the field's own default of 0
        // would leave the robot standing.
        root.AddComponent<Walker>()->speed = 0.01f;
        for (const char* part : {"Head", "Legs"}) {
            GameObject* child = GameObject::Create(part);
            child->transform().SetParent(&root.transform(), false);
        }
    });
}

struct Host {
    // The lambda is called in place because the host is a member and needs its options before the
    // constructor body runs.
    HeadlessHost host{[] {
        HeadlessHost::Options options;
        options.runBeforeFirstScene = false;
        return options;
    }()};
    Host() {
        Debug::SetConsoleEnabled(false);
        host.Start();
    }
};

void BM_PoolGetAndRelease(benchmark::State& state) {
    const int kObjects = static_cast<int>(state.range(0));
    Host h;
    auto* pool = GameObject::Create("Pool")->AddComponent<SceneObjectPool>();
    pool->_root = Ref<Transform>(&GameObject::Create("Robots")->transform());
    pool->_prefab = RobotTemplate();
    // Root, prefab and count are all assigned before the first step, and the cache is as large as
    // the batch taken in each pass.
    pool->_cacheCount = kObjects;
    h.host.Step();  // warm-up
    std::vector<GameObject*> taken(static_cast<std::size_t>(kObjects));
    for (auto _ : state) {
        for (auto& obj : taken) obj = pool->Get();
        h.host.Step();
        // Switching an object off is the whole release; nothing is handed to the pool, so reuse
        // rests on Get finding inactive objects.
        for (GameObject* obj : taken) obj->SetActive(false);
    }
    state.counters["objects"] = kObjects;
    // Shows whether the pool kept to its cache: more than kObjects would mean that it grew during
    // the run.
    state.counters["made"] = static_cast<double>(pool->_items.size());
}
BENCHMARK(BM_PoolGetAndRelease)->Arg(300)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    const int kObjects = static_cast<int>(state.range(0));
    Host h;
    auto robot = RobotTemplate();
    Transform* parent = &GameObject::Create("Robots")->transform();
    std::vector<GameObject*> made(static_cast<std::size_t>(kObjects));
    for (auto _ : state) {
        for (auto& obj : made) obj = Instantiate(*robot, parent);
        h.host.Step();
        for (GameObject* obj : made) Destroy(obj);
    }
    // The last batch is destroyed after its own step, so one more frame follows, outside the
    // timing.
    h.host.Step();
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(300)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
