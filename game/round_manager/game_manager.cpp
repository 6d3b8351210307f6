#include "game/round_manager/game_manager.h"

#include "framework/ads/i_game_ads.h"
#include "game/defences/barricade.h"
#include "game/defences/home.h"
#include "game/effects/sfx_effects.h"
#include "game/enemies/enemy_spawner.h"
#include "game/hud_model/counter_scores.h"
#include "game/hud_model/ui_game_effects.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "platform/scene/game_object.h"

namespace Sources {

std::shared_ptr<GameManager> Game::GameManager() {
    static platform::Ref<Sources::GameManager> cache;
    if (auto found = cache.lock()) return found;
    auto found = Add<Sources::GameManager>();
    cache = found;
    return found;
}

GameManager::GameManager() {
    setName("GameManager");
    if (auto ads = Game::Ads()) ads->ShowBanner();
}

// Every scene singleton is asked for through the locator each time: a test or a scene may lack
// one, and a round then runs with what is there instead of failing.

void GameManager::StartGame() {
    IsReborn = GameOver = AdsShowed = false;
    if (auto scores = Game::CounterScores()) scores->SetScores(0);
    ResetHome();
    DeactivateBarricade();
    EnablePlayer();
    if (auto spawner = Game::EnemySpawner()) spawner->StartSpawn();
    OnStartGame.Invoke();
}

void GameManager::StopGame() {
    IsReborn = GameOver = AdsShowed = false;
    DeactivateBarricade();
    ResetPlayerAndSpawner();
    ClearHealthBars();
    OnStopGame.Invoke();
}

void GameManager::RestartGame() {
    GameOver = AdsShowed = false;
    ResetHome();
    DeactivateBarricade();
    ResetPlayerAndSpawner();
    ClearHealthBars();
    if (auto scores = Game::CounterScores()) scores->SetScores(0);
    // Again: clearing the health bars took the home's new bar away.
    ResetHome();
    DeactivateBarricade();
    EnablePlayer();
    if (auto spawner = Game::EnemySpawner()) spawner->StartSpawn();
    OnRestartGame.Invoke();
}

void GameManager::ContinueGameAfterGameOver() {
    IsReborn = true;
    GameOver = AdsShowed = false;
    if (auto effects = Game::UIGameEffects()) effects->ClearAllEffects();
    ResetHome();
    if (auto spawner = Game::EnemySpawner()) spawner->OnFreeAnigilation();
}

void GameManager::ResetHome() {
    auto home = Game::Home();
    if (!home) return;
    home->ResetHome();
    m_onHomeFell = home->OnFall.Listen(this, &GameManager::OnHomeFell);
}

void GameManager::OnHomeFell(Home& home) {
    if (!IsReborn) GameOver = true;
    auto ads = Game::Ads();
    home.ShowFallScreen(ads && ads->IsRewardedReady() && !IsReborn);
}

void GameManager::DeactivateBarricade() {
    if (auto barricade = Game::Barricade()) barricade->gameObject()->SetActive(false);
}

// Player reset, then the spawner and the effects, as a stop and a restart share them.
void GameManager::ResetPlayerAndSpawner() {
    if (auto player = Game::Player()) {
        player->ResetPlayer();
        player->SetEnabled(false);
        player->SetEnabled(true);
    }
    if (auto spawner = Game::EnemySpawner()) spawner->ResetSpawner();
    if (auto sfx = Game::SFX_Effects()) sfx->ResetAllSFX();
}

void GameManager::ClearHealthBars() {
    if (auto effects = Game::UIGameEffects()) effects->ClearAllEffects();
}

void GameManager::EnablePlayer() {
    if (auto player = Game::Player()) player->SetEnabled(true);
}

}  // namespace Sources
