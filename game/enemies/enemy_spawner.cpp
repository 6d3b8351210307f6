#include "game/enemies/enemy_spawner.h"

#include "game/round/game.h"
#include "game/round/session.h"

namespace Sources {

void EnemySpawner::StartSpawn() {
    ResetSpawner();
    m_spawning = true;
}

void EnemySpawner::ResetSpawner() {
    StopAllCoroutines();
    m_landing = m_wave = m_attack = 1;
    CountWaves = 1;
    m_spawning = false;
}

void EnemySpawner::OnAnnigilationEventCall() {
    auto session = Game::Session();
    if (!session || session->AmountAnnigilation() <= 0) return;
    session->SetAmountAnnigilation(session->AmountAnnigilation() - 1);
    OnAnnigilation.Invoke();
}

void EnemySpawner::OnFreeAnigilation() { OnAnnigilation.Invoke(); }

}  // namespace Sources
