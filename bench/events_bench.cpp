// Deferred firing of 10,000 events a frame beside a plain loop of 10,000 virtual calls, beside the
// same calls deferred by hand (target and argument stored, then called), and a count of heap
// allocations per event once the queue is warm.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/event.h"
#include "framework/core/game_events.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kEvents = 10000;

struct IReceiver {
    virtual ~IReceiver() = default;
    virtual void OnValue(int value) = 0;
};

struct Receiver : platform::Object, IReceiver {
    long long total = 0;
    void OnValue(int value) override { total += value; }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    auto receiver = std::make_shared<Receiver>();
    IReceiver* target = receiver.get();
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            benchmark::DoNotOptimize(target);  // keeps the call virtual and the loop a loop
            target->OnValue(i);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_PlainVirtualLoop);

// The least a deferral costs: each call's target and argument kept in a warm buffer, then the calls.
void BM_PlainDeferredVirtualLoop(benchmark::State& state) {
    auto receiver = std::make_shared<Receiver>();
    IReceiver* target = receiver.get();
    struct Pending {
        IReceiver* target;
        int value;
    };
    std::vector<Pending> queue;
    queue.reserve(kEvents);
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            benchmark::DoNotOptimize(target);
            queue.push_back({target, i});
        }
        for (const Pending& p : queue) p.target->OnValue(p.value);
        queue.clear();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_PlainDeferredVirtualLoop);

void BM_DeferredEvents(benchmark::State& state) {
    auto receiver = std::make_shared<Receiver>();
    Quorvel::Event<int> ev;
    ev.Add(static_cast<Receiver*>(receiver.get()), &Receiver::OnValue);
    Quorvel::GameEvents queue;
    for (int i = 0; i < kEvents; ++i) queue.Send(ev, i);  // warm the record pool and the queue
    queue.FireEvents();
    long long before = g_allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) queue.Send(ev, i);
        queue.FireEvents();
    }
    long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_event"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kEvents);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_DeferredEvents);

}  // namespace

BENCHMARK_MAIN();
