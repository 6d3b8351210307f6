#include "game/scene/round_starter.h"

#include <algorithm>
#include <utility>

#include "framework/core/game.h"
#include "framework/ui/i_game_ui.h"
#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/screens/screen_game.h"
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
    // Through the game screen when the scene has one, so the HUD is up: showing it starts the
    // round. Then the schedule is stepped on to the attack asked for.
    auto ui = Game::UI();
    auto screen = ui ? ui->Get<ScreenGame>() : nullptr;
    if (screen) {
        screen->m_skipInterstitialOnce = true;  // a look at a late attack, not a player's round
        ui->Show<ScreenGame>();
        m_screen = platform::Ref<ScreenGame>(screen.get());
        co_await platform::WaitUntil{[this] { return !m_screen || m_screen->State() != ScreenGame::UiState::Hidden; }};
    } else {
        manager->StartGame();
    }
    spawner->StartSpawnAt(m_attack);
}

}  // namespace Sources
