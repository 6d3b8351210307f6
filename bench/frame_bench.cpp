// Cost of one engine frame against the number of scripts with Update and of waiting tasks,
// beside a plain loop of virtual calls over the same number of objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"

using namespace platform;

namespace {

// Fills a headless host with n objects, each holding one script with Update and one endless
// coroutine, and times single steps of 1/60 second. The baseline holds the same number of small
// objects behind base-class pointers and calls their virtual Update directly. Reading the two at
// equal counts shows what the engine adds per object.
struct Spinner : Script {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// Never finishes, and keeps a reference to the caller's counter, which must outlive every step
// that can resume it. With steps of 1/60 second a wait of 0.25 lasts about 15 frames, so in most
// frames a task only waits.
Task Waiter(int& resumes) {
    for (;;) {
        co_await WaitForSeconds{0.25f};
        ++resumes;
    }
}

void BM_Frame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    const int n = static_cast<int>(state.range(0));
    HeadlessHost::Options options;
    options.runBeforeFirstScene = false;
    HeadlessHost host(options);
    host.Start();
    int resumes = 0;
    for (int i = 0; i < n; ++i) {
        auto* s = GameObject::Create("Spinner")->AddComponent<Spinner>();
        s->StartCoroutine(Waiter(resumes));
    }
    host.Step();  // Start for everyone
    for (auto _ : state) host.Step(1.0f / 60.0f);
    state.counters["scripts"] = n;
    state.counters["tasks"] = n;
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Plain {
    // Needed because the vector deletes each PlainSpinner through a pointer to Plain.
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : Plain {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state)
        for (auto& o : objects) o->Update();
    benchmark::DoNotOptimize(objects.data());
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
