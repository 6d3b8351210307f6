#include "game/bot/round_stats.h"

#include <algorithm>
#include <tuple>

#include "game/bot/robot_census.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

// New robots are looked for this often; a robot lives far longer than this before it can die.
constexpr int kFramesBetweenLooks = 10;

}  // namespace

void RoundStats::Begin() {
    _result = {};
    _watched.clear();
    _framesToLook = 0;
    _barricadeStock = _annihilationStock = 0;
    if (auto session = Game::Session()) {
        _barricadeStock = session->AmountBarricade();
        _annihilationStock = session->AmountAnnigilation();
    }
}

void RoundStats::CountStocks() {
    auto session = Game::Session();
    if (!session) return;
    const int barricades = session->AmountBarricade(), annihilations = session->AmountAnnigilation();
    _result.barricades += std::max(0, _barricadeStock - barricades);
    _result.annihilations += std::max(0, _annihilationStock - annihilations);
    _barricadeStock = barricades;
    _annihilationStock = annihilations;
}

void RoundStats::Observe(float dt) {
    _result.seconds += dt;
    CountStocks();
    if (auto scores = Game::CounterScores()) _result.score = scores->Scores();
    if (auto spawner = Game::EnemySpawner()) {
        // The furthest point of the schedule, read as attack, then wave, then landing.
        const int a = spawner->CurrentAttack(), w = spawner->CurrentWave(), l = spawner->CurrentLanding();
        if (std::tie(a, w, l) > std::tie(_result.attack, _result.wave, _result.landing)) {
            _result.attack = a;
            _result.wave = w;
            _result.landing = l;
        }
    }
    if (--_framesToLook <= 0) {
        _framesToLook = kFramesBetweenLooks;
        for (Enemy* robot : RobotCensus::Robots()) {
            auto [it, added] = _watched.try_emplace(robot);
            if (added) it->second.robot = platform::Ref<Enemy>(robot);
        }
    }
    // A robot counts once for each time it goes down; pooled robots come back alive.
    for (auto& [key, watched] : _watched) {
        const Enemy* robot = watched.robot.get();
        if (robot == nullptr) continue;
        const bool dead = robot->State() == e_State::Die;
        if (dead && !watched.dead) ++_result.killed[static_cast<int>(robot->RobotType())];
        watched.dead = dead;
    }
}

}  // namespace Sources
