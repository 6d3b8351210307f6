#include "game/screens/annigilation_btn.h"

#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/round/session.h"

namespace Sources {

int AnnigilationBtn::Amount(const Session& session) const { return session.AmountAnnigilation(); }

Quorvel::Event<int>& AnnigilationBtn::AmountChanged(Session& session) const { return session.OnChangeAmountAnnigilation; }

void AnnigilationBtn::Use() {
    if (auto spawner = Game::EnemySpawner()) spawner->OnAnnigilationEventCall();
}

}  // namespace Sources
