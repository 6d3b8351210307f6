/*
 * Ties the shared stock button to the session's barricade amount and change event; using it asks
 * the barricade spawner for one.
 */
#include "game/screens/barricade_btn.h"

#include "game/defences/barricade_spawner.h"
#include "game/round/game.h"
#include "game/session/session.h"

namespace Sources {

BarricadeBtn::BarricadeBtn() : StockBtn(&Session::AmountBarricade, &Session::OnChangeAmountBarricade, "B {0}") {}

// Without a spawner nothing is placed.
void BarricadeBtn::Use() {
    if (auto spawner = Game::BarricadeSpawner()) spawner->SpawnBarricade();
}

}  // namespace Sources
