/*
 * Follows an enemy's hit points each frame and updates the bar's length, colour and visibility
 * when they change.
 */
#include "game/scene/robot_health_bar.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/enemies/enemy.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace Sources {

// No real reading matches -1, so the bar is redrawn after the object is enabled again.
void RobotHealthBar::OnEnable() { m_shownHp = m_shownMax = -1; }

void RobotHealthBar::LateUpdate() {
    Enemy* enemy = m_enemy.get();
    platform::Transform* fill = m_fill.get();
    if (enemy == nullptr || fill == nullptr) return;
    // A dying robot counts as empty even if points remain, which hides the bar.
    const int hp = enemy->State() == e_State::Die ? 0 : enemy->HP();
    const int max = enemy->GetHp();
    if (hp == m_shownHp && max == m_shownMax) return;
    m_shownHp = hp;
    m_shownMax = max;
    const bool visible = hp > 0;
    fill->gameObject()->SetActive(visible);
    if (platform::GameObject* back = m_back.get()) back->SetActive(visible);
    if (!visible) return;
    const float f = max > 0 ? std::clamp(float(hp) / float(max), 0.0f, 1.0f) : 0.0f;
    fill->SetLocalScale({std::max(f, 0.001f), 1, 1});
    // Shifts the shrunken fill to hold its left end still: at width 0.8 and half health it moves
    // by -0.2, covering -0.4 to 0.
    fill->SetLocalPosition({-m_width * 0.5f * (1 - f), 0, -0.01f});
    // Green at full health through yellow to red.
    const glm::vec3 full{0.3f, 0.9f, 0.3f}, half{1.0f, 0.85f, 0.15f}, low{0.95f, 0.2f, 0.15f};
    const glm::vec3 c = f > 0.5f ? glm::mix(half, full, (f - 0.5f) * 2) : glm::mix(low, half, f * 2);
    if (auto* r = fill->gameObject()->GetComponent<platform::MeshRenderer>()) r->OwnMaterial().color = glm::vec4(c, 1);
}

}  // namespace Sources
