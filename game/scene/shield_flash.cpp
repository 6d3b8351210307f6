/*
 * Keeps one flash level from 0 to 1: a touch from the axe layer sets it to 1, LateUpdate fades it,
 * and Show turns it into scale and glow.
 */
#include "game/scene/shield_flash.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace Sources {

void ShieldFlash::OnEnable() {
    m_flash = 0;
    Show(0);
}

void ShieldFlash::OnTriggerEnter(platform::Collider& other) {
    if (m_axeLayer.Contains(other.gameObject()->layer())) m_flash = 1;
}

void ShieldFlash::LateUpdate() {
    if (m_flash <= 0) return;
    // Falls by 4 a second, so a full flash lasts 0.25 s. Stopping at exactly 0 lets the last Show
    // restore the resting look.
    m_flash = std::max(0.0f, m_flash - platform::Time::deltaTime() * 4);
    Show(m_flash);
}

void ShieldFlash::Show(float flash) {
    transform()->SetLocalScale(glm::vec3(1 + 0.15f * flash));
    if (platform::MeshRenderer* dome = m_dome.get()) {
        platform::Material& m = dome->OwnMaterial();
        m.emission = glm::vec3(m.color) * (0.35f + 1.2f * flash);
    }
}

}  // namespace Sources
