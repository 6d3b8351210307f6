#include "game/defences/barricade_spawner.h"

#include "game/round/game.h"
#include "game/round/session.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BarricadeSpawner::Awake() {
    RegisteredScript::Awake();
    Game::Register(m_barricade.get());
}

void BarricadeSpawner::OnEnable() {
    if (Barricade* barricade = m_barricade.get()) barricade->gameObject()->SetActive(false);
}

void BarricadeSpawner::SpawnBarricade() {
    Barricade* barricade = m_barricade.get();
    auto session = Game::Session();
    if (!barricade || barricade->gameObject()->activeSelf() || !session || session->AmountBarricade() <= 0) return;
    session->SetAmountBarricade(session->AmountBarricade() - 1);
    barricade->gameObject()->SetActive(true);
}

void BarricadeSpawner::OnDestroy() {
    Game::Unregister(m_barricade.get());
    RegisteredScript::OnDestroy();
}

}  // namespace Sources
