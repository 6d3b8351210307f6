#include "game/round/round_starter.h"

#include <algorithm>
#include <utility>

#include "framework/core/game.h"
#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/round/game_manager.h"
#include "game/screens/game_screen_entry.h"
#include "platform/app/debug.h"

namespace Sources {
namespace {

int g_requestedAttack = 0;

}  // namespace

void RoundStarter::Request(int attack) { g_requestedAttack = std::max(attack, 1); }

int RoundStarter::TakeRequest() { return std::exchange(g_requestedAttack, 0); }

void RoundStarter::Start() { (void)StartCoroutine(StartWhenReady()); }

platform::Task RoundStarter::StartWhenReady() {
    co_await platform::WaitUntil{[] { return Quorvel::Game::State().Awakened; }};
    auto manager = Game::GameManager();
    auto spawner = Game::EnemySpawner();
    if (!manager || !spawner) {
        platform::Debug::LogError("[RoundStarter] the scene has no round manager or spawner: no round started");
        co_return;
    }
    // The round is played at once: the start screen must not lie over the field.
    GameScreenEntry::HideActiveScreen();
    manager->StartGame();
    // The round's own start, then the schedule stepped on to the attack asked for.
    spawner->StartSpawnAt(m_attack);
}

}  // namespace Sources
