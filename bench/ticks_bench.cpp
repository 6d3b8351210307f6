// Tick dispatch of 1,000 subscribers beside a plain loop of virtual calls over the same objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/core/game_ticks.h"

namespace {

// Sizes the workload of both benchmarks and scales their item counts, so the two report ticks per
// second on the same footing.
constexpr int kSubscribers = 1000;

struct Ticker : platform::Object, Quorvel::ITick {
    float total = 0;
    void OnTick(float dt) override { total += dt; }
};

std::vector<std::shared_ptr<Ticker>> MakeTickers() {
    std::vector<std::shared_ptr<Ticker>> out;
    for (int i = 0; i < kSubscribers; ++i) out.push_back(std::make_shared<Ticker>());
    return out;
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    auto tickers = MakeTickers();
    std::vector<Quorvel::ITick*> list;
    // The list borrows raw pointers; `tickers` keeps the objects alive for the whole run.
    for (auto& t : tickers) list.push_back(t.get());
    for (auto _ : state) {
        // Testing before the decrement makes the indices run from 999 down to 0, and an empty list
        // is skipped without wrapping the unsigned counter.
        for (std::size_t i = list.size(); i-- > 0;) list[i]->OnTick(0.016f);
        // Makes the compiler treat the updated totals as observed, so the stores cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_GameTicksDispatch(benchmark::State& state) {
    auto tickers = MakeTickers();
    Quorvel::GameTicks ticks;
    for (auto& t : tickers) ticks.Add(t);
    for (auto _ : state) {
        ticks.OnTick(0.016f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_GameTicksDispatch);

}  // namespace

BENCHMARK_MAIN();
