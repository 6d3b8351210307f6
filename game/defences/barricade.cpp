#include "game/defences/barricade.h"

#include "platform/scene/game_object.h"

namespace Sources {

void Barricade::Damage(int value, glm::vec3) {
    m_hp -= value;
    m_onUpdateHealth.Invoke();
    if (m_hp > 0) return;
    m_onDie.Invoke();
    m_onDestroyBarricade.Invoke();
    gameObject()->SetActive(false);
}

}  // namespace Sources
