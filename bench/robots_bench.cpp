// Robots on the real game scene: one simulated frame with 30, 300 and 3,000 robots walking,
// probing and shooting, beside the same scene with none, both spread over the field and piled up
// as a late round lands them (landing after landing at the same spawn points onto robots already
// stopped); and a landing of 27 robots taken from warm pools (and returned to them, and one
// frame), with the heap allocations it makes. The home is kept standing through the balance
// values (robots do no damage), as a designer's sheet would, so the robots stay on the field.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "framework/common/scene_object_pool.h"
#include "framework/core/game.h"
#include "game/enemies/enemy.h"
#include "game/bot/balance_sheet.h"
#include "game/config/game_config.h"
#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/scene/game_content.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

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

using Sources::Enemy;
using Sources::Game;

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<platform::HeadlessHost> StartGame() {
    platform::Debug::SetConsoleEnabled(false);
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    Sources::RegisterGameContent();
    platform::HeadlessHost::Options options;
    options.seed = 1;
    auto host = std::make_unique<platform::HeadlessHost>(options);
    host->Start();
    for (int i = 0; i < 600 && !Quorvel::Game::State().Awakened; ++i) host->Step(kFrame);
    host->Step(kFrame);
    // Robots that do no damage never bring the home down, so the game-over screen never clears the field.
    Sources::BalanceSheet sheet;
    std::string error;
    if (!Sources::BalanceSheet::Parse("Key,Value\nRobotDamage,0\n", "bench", sheet, error) || !Game::Config()) {
        std::fprintf(stderr, "robots_bench: no balance values to set: %s\n", error.c_str());
        std::abort();
    }
    sheet.ApplyTo(*Game::Config());
    return host;
}

// The measured frames alone, apart for a profiler to collect (callgrind --toggle-collect=*TimedFrames*).
// Also counts the heap allocations a steady frame makes.
[[gnu::noinline]] void TimedFrames(platform::HeadlessHost& host, benchmark::State& state) {
    const long long before = g_allocations.load();
    for (auto _ : state) host.Step(kFrame);
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(state.iterations());
}

// The robots on the field by state, checked against what the case claims to measure.
bool CountRobots(benchmark::State& state, int expected) {
    int walking = 0, idle = 0, dying = 0;
    for (Enemy* e : platform::FindObjectsOfType<Enemy>()) {
        switch (e->State()) {
            case Sources::e_State::Walk: ++walking; break;
            case Sources::e_State::Idle: ++idle; break;
            case Sources::e_State::Die: ++dying; break;
        }
    }
    state.counters["robots"] = expected;
    state.counters["walking"] = walking;
    state.counters["stopped"] = idle;
    if (walking + idle != expected || dying != 0) {
        state.SkipWithError("the robots the case claims are not all alive on the field");
        return false;
    }
    return true;
}

Enemy* Take(int kind) {
    auto spawner = Game::EnemySpawner();
    const Sources::EnemySpawner::PoolArray* pools[] = {&spawner->m_enemyGroundLittlePool, &spawner->m_enemyGroundBigPool,
                                                       &spawner->m_enemyFlyLittlePool, &spawner->m_enemyFlyBigPool};
    return pools[kind]->front()->Get<Enemy>();
}

// Robots in nine columns from just past the home's stopping distance backward: the front ones
// stop and shoot the home, those behind them stop at the robot ahead, the rest walk.
void Populate(int n) {
    const glm::quat facingHome(glm::radians(glm::vec3(0, 180, 0)));
    for (int i = 0; i < n; ++i) {
        Enemy* e = Take(i % 4);
        const float x = -4.6f + 1.15f * float(i % 9);
        const float z = 5.0f + 1.6f * float(i / 9);
        e->transform()->SetPositionAndRotation({x, 0, z}, facingHome);
        e->InitEnemy(nullptr);
        e->Id = i % 27;
    }
}

// Bytes the heap holds for the program now.
double HeapBytes() { return double(mallinfo2().uordblks); }

void BM_GameFrameWithRobots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto host = StartGame();
    const double before = HeapBytes();
    Populate(n);
    // Into the steady state: the front rows have stopped and are shooting.
    for (int i = 0; i < 120; ++i) host->Step(kFrame);
    if (!CountRobots(state, n)) return;
    // The pools grow by n robots and the field holds them: what one robot costs in memory.
    if (n > 0) state.counters["heap_kb_per_robot"] = (HeapBytes() - before) / 1024.0 / n;
    TimedFrames(*host, state);
    CountRobots(state, n);
    host.reset();
}
// A fixed number of frames, so every run measures the same mix of walking and stopped robots.
BENCHMARK(BM_GameFrameWithRobots)->Arg(0)->Arg(30)->Arg(300)->Arg(3000)->Iterations(240)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// As many robots again in the pools, taken once and returned: the frame of an empty field
// beside them should cost what the empty scene's does.
void BM_GameFrameWithPooledRobots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto host = StartGame();
    Populate(n);
    host->Step(kFrame);
    Game::EnemySpawner()->ClearAllPools();
    for (int i = 0; i < 10; ++i) host->Step(kFrame);
    if (!CountRobots(state, 0)) return;
    state.counters["pooled"] = n;
    TimedFrames(*host, state);
    host.reset();
}
BENCHMARK(BM_GameFrameWithPooledRobots)->Arg(3000)->Iterations(240)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A robot of the kind put where the spawner puts robot k of a landing, as it does.
Enemy* Land(int kind, int k) {
    Enemy* e = Take(kind);
    glm::vec3 position;
    glm::quat rotation;
    Game::EnemySpawner()->SpawnPose(k, position, rotation);
    e->transform()->SetPositionAndRotation(position, rotation);
    e->InitEnemy(nullptr);
    e->Id = k;
    return e;
}

// Landings of 27 at the spawner's own places, one every 2 s of game time as a late round's
// sub-waves come: each lands where the last one did, onto robots that have stopped behind those
// ahead, until n are on the field.
void PileUp(platform::HeadlessHost& host, int n) {
    constexpr int kLanding = 27;
    constexpr int kFramesBetweenLandings = 120;
    for (int placed = 0; placed < n;) {
        for (int k = 0; k < kLanding && placed < n; ++k, ++placed) Land(placed % 4, k);
        for (int i = 0; i < kFramesBetweenLandings; ++i) host.Step(kFrame);
    }
}

void BM_GameFrameWithPileUp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto host = StartGame();
    PileUp(*host, n);
    if (!CountRobots(state, n)) return;
    TimedFrames(*host, state);
    CountRobots(state, n);
    host.reset();
}
BENCHMARK(BM_GameFrameWithPileUp)->Arg(30)->Arg(300)->Arg(3000)->Iterations(240)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_LandingOf27FromWarmPools(benchmark::State& state) {
    auto host = StartGame();
    auto spawner = Game::EnemySpawner();
    auto landing = [&] {
        for (int k = 0; k < 27; ++k) {
            Enemy* e = Land(k < 21 ? 0 : k < 23 ? 1 : k < 25 ? 2 : 3, k);
            if (k >= 19 && k < 23) e->EnableBlueShield();
        }
        spawner->ClearAllPools();
        // A frame between landings, as in a round: the tick scheduler purges its empty slots
        // once a pass. The empty scene's frame above is the baseline to take off.
        host->Step(kFrame);
    };
    landing();  // the pools grow to a landing's size once
    const long long before = g_allocations.load();
    long long landings = 0;
    for (auto _ : state) {
        landing();
        ++landings;
    }
    state.counters["allocs_per_landing"] = double(g_allocations.load() - before) / double(landings ? landings : 1);
    host.reset();
}
BENCHMARK(BM_LandingOf27FromWarmPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
