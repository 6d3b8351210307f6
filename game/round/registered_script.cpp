/*
 * Pairs registration on waking with removal on destruction, passing the same pointer.
 */
#include "game/round/registered_script.h"

#include "game/round/game.h"

namespace Sources {

void RegisteredScript::Awake() { Game::Register(this); }

void RegisteredScript::OnDestroy() { Game::Unregister(this); }

}  // namespace Sources
