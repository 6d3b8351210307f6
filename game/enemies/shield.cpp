/*
 * Passes on contacts from the axe layers while armed; disabling drops the listeners, so each
 * activation has to subscribe again.
 */
#include "game/enemies/shield.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace Sources {

void Shield::OnTriggerEnter(platform::Collider& other) {
    if (!m_enableHitEvent) return;
    if (CheckLayerMaskInLayer(m_axeLayer, other.gameObject()->layer())) OnHitShield.Invoke();
}

void Shield::OnDisable() {
    m_enableHitEvent = true;
    OnHitShield.Clear();
}

}  // namespace Sources
