/*
 * Ties the shared stock button to the session's annigilation amount and change event; using it
 * calls the current round's enemy spawner.
 */
#include "game/screens/annigilation_btn.h"

#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/session/session.h"

namespace Sources {

AnnigilationBtn::AnnigilationBtn() : StockBtn(&Session::AmountAnnigilation, &Session::OnChangeAmountAnnigilation, "A {0}") {}

// Without a spawner the use has no effect on the field.
void AnnigilationBtn::Use() {
    if (auto spawner = Game::EnemySpawner()) spawner->OnAnnigilationEventCall();
}

}  // namespace Sources
