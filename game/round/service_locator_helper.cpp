/*
 * Registers the listed scene components on waking, leaving empty entries to Register.
 */
#include "game/round/service_locator_helper.h"

#include "game/round/game.h"

namespace Sources {

void ServiceLocatorHelper::Awake() {
    for (const auto& entry : m_addedClasses) Game::Register(entry.get());
}

}  // namespace Sources
