/*
 * Defines the Game accessor that finds the robots' destination through a function-local static
 * reference.
 */
#include "game/enemies/enemy_destination.h"

#include "game/round/game.h"

namespace Sources {

std::shared_ptr<EnemyDestination> Game::EnemyDestination() {
    static platform::Ref<Sources::EnemyDestination> cache;
    return Cached(cache);
}

}  // namespace Sources
