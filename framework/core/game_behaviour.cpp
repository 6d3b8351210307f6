/*
 * Enabling adds the component to the core's registry; disabling removes that same object.
 */
#include "framework/core/game_behaviour.h"

#include "framework/core/game.h"

namespace Quorvel {

void GameBehaviour::OnEnable() { Game::Add(platform::SharedFrom<platform::Object>(this)); }

void GameBehaviour::OnDisable() { Game::Remove(platform::SharedFrom<platform::Object>(this)); }

}  // namespace Quorvel
