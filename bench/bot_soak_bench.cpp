// A bot soak: rounds of 120 s of game time played by the bot on the headless host, with and
// without a recording, and what each round leaves behind: the resident size the process grew
// by, and the bytes the run still holds per round once the rounds are over. Without a recording
// both should stay near zero however many rounds are played; the recording is the baseline that
// shows what a per-frame history costs.

#include <benchmark/benchmark.h>

#include "game/bot/bot_run.h"
#include "game/scene/game_content.h"
#include "platform/app/debug.h"
#include "platform/app/resident_memory.h"
#include "platform/scene/scene_manager.h"

namespace {

std::size_t HeldBytes(const Sources::Replay& r) {
    return r.steps.capacity() * sizeof(float) + r.events.capacity() * sizeof(Sources::Replay::Event) +
           r.marks.capacity() * sizeof(Sources::Replay::Mark);
}

void BM_BotRounds(benchmark::State& state) {
    platform::Debug::SetConsoleEnabled(false);
    const bool record = state.range(0) != 0;
    const int rounds = static_cast<int>(state.range(1));
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    Sources::RegisterGameContent();
    double grownKb = 0, heldBytes = 0;
    for (auto _ : state) {
        Sources::BotRun::Options options;
        options.rounds = rounds;
        options.roundSeconds = 120;
        options.record = record;
        // A first round warms every pool and cache, so only the growth after it is counted.
        Sources::BotRun::Options warm = options;
        warm.rounds = 1;
        (void)Sources::BotRun::Play(warm);
        const long before = platform::ResidentMemory::CurrentKb();
        const Sources::BotRun::Outcome outcome = Sources::BotRun::Play(options);
        grownKb += static_cast<double>(platform::ResidentMemory::CurrentKb() - before);
        heldBytes += static_cast<double>(HeldBytes(outcome.replay));
        benchmark::DoNotOptimize(outcome.finalHash);
    }
    const double runs = static_cast<double>(state.iterations()) * rounds;
    state.counters["rss_kb_per_round"] = grownKb / runs;
    state.counters["held_kb_per_round"] = heldBytes / 1024 / runs;
    state.counters["game_seconds"] = benchmark::Counter(120.0 * rounds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BotRounds)->ArgNames({"record", "rounds"})->Args({0, 30})->Args({1, 30})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
