#include "game/screens/barricade_btn.h"

#include "game/defences/barricade_spawner.h"
#include "game/round/game.h"
#include "game/round/session.h"

namespace Sources {

int BarricadeBtn::Amount(const Session& session) const { return session.AmountBarricade(); }

Quorvel::Event<int>& BarricadeBtn::AmountChanged(Session& session) const { return session.OnChangeAmountBarricade; }

void BarricadeBtn::Use() {
    if (auto spawner = Game::BarricadeSpawner()) spawner->SpawnBarricade();
}

}  // namespace Sources
