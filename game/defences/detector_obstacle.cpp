/*
 * Keeps a list of the colliders inside a trigger volume whose layer is in the obstacle mask. Enter
 * and exit reports add and remove entries, and the barricade's destroy event removes its collider
 * as well, so an obstacle counts as detected while the list is not empty.
 */
#include "game/defences/detector_obstacle.h"

#include <algorithm>

#include "game/defences/barricade.h"
#include "game/round/game.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"

namespace Sources {

void DetectorObstacle::OnEnable() {
    // The subscription is made once per enabling and needs a barricade to be found at that moment.
    if (auto barricade = Game::Barricade()) {
        m_onDestroyBarricade = barricade->OnDestroyBarricade().Listen(this, &DetectorObstacle::OnDestroyBarricade);
    }
}

void DetectorObstacle::OnDisable() {
    m_obstacleColliders.clear();
    m_onDestroyBarricade.Reset();
}

void DetectorObstacle::OnTriggerEnter(platform::Collider& other) {
    if (!CheckLayerMaskInLayer(m_obstacleLayer, other.gameObject()->layer())) return;
    // Lists a collider once, even if its entering is reported again.
    const bool listed = std::any_of(m_obstacleColliders.begin(), m_obstacleColliders.end(),
                                    [&](const platform::Ref<platform::Collider>& c) { return c.get() == &other; });
    if (!listed) m_obstacleColliders.emplace_back(&other);
}

void DetectorObstacle::OnTriggerExit(platform::Collider& other) {
    if (CheckLayerMaskInLayer(m_obstacleLayer, other.gameObject()->layer())) Forget(&other);
}

void DetectorObstacle::OnDestroyBarricade() {
    if (auto barricade = Game::Barricade()) Forget(barricade->Collider());
}

// Detection only asks whether the list is empty, so entries have to be erased rather than left
// null. A null argument just clears out the dead ones.
void DetectorObstacle::Forget(const platform::Collider* collider) {
    // Dead entries go too: a destroyed volume never reports leaving.
    std::erase_if(m_obstacleColliders, [&](const platform::Ref<platform::Collider>& c) {
        return c.get() == nullptr || c.get() == collider;
    });
}

}  // namespace Sources
