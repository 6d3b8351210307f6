/*
 * Owns the placing and removal of a single reused barricade: nothing is created, the same object
 * is moved and switched on or off. Its activation state also tells whether one is standing, so
 * enabling the spawner clears the field first.
 */
#include "game/defences/barricade_spawner.h"

#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/app/random.h"
#include "platform/scene/game_object.h"

namespace Sources {

std::shared_ptr<BarricadeSpawner> Game::BarricadeSpawner() {
    static platform::Ref<Sources::BarricadeSpawner> cache;
    return Cached(cache);
}

void BarricadeSpawner::Awake() {
    RegisteredScript::Awake();
    Game::Register(m_barricade.get());
}

void BarricadeSpawner::OnEnable() { ResetBarricades(); }

void BarricadeSpawner::OnDestroy() {
    Game::Unregister(m_barricade.get());
    RegisteredScript::OnDestroy();
}

void BarricadeSpawner::SpawnBarricade() {
    Barricade* barricade = m_barricade.get();
    auto session = Game::Session();
    // Tested in full before the stock is touched, so a refused call costs the player nothing.
    if (m_spawnPoints.empty() || barricade == nullptr || barricade->gameObject()->activeSelf() || !session ||
        session->AmountBarricade() <= 0)
        return;
    session->SetAmountBarricade(session->AmountBarricade() - 1);
    // The size itself is passed as the upper bound, so this relies on the integer range leaving it
    // out: three points give 0, 1 or 2.
    const int index = platform::Random::Range(0, static_cast<int>(m_spawnPoints.size()));
    // Moved before it is activated, so that its OnEnable runs at the new place. An unset point
    // leaves it where it last stood.
    if (platform::Transform* point = m_spawnPoints[static_cast<std::size_t>(index)].get())
        barricade->transform()->SetPositionAndRotation(point->position(), point->rotation());
    barricade->gameObject()->SetActive(true);
}

void BarricadeSpawner::ResetBarricades() {
    if (Barricade* barricade = m_barricade.get()) barricade->gameObject()->SetActive(false);
}

}  // namespace Sources
