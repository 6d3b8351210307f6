/*
 * Ties the barricade's life to its game object's activation. Enabling it refills the hit points
 * and announces the placement, Damage wears it down, and at zero Fadeout raises the destroy event
 * and deactivates it, which in turn raises the remove event.
 */
#include "game/defences/barricade.h"

#include "game/config/game_config.h"
#include "game/effects/sfx_effects.h"
#include "game/hud_model/ui_game_effects.h"
#include "game/round/game.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Sources {

std::shared_ptr<Barricade> Game::Barricade() {
    static platform::Ref<Sources::Barricade> cache;
    return Cached(cache);
}

platform::BoxCollider* Barricade::Collider() const { return m_collider.get(); }

void Barricade::OnEnable() {
    ResetBarricade();
    m_onSpawnBarricade.Invoke();
}

void Barricade::OnDisable() {
    m_onRemove.Invoke();
    m_onRemove.Clear();
}

void Barricade::ResetBarricade() {
    // Cleared before the health bar is requested, so a listener attached during that request is
    // kept.
    m_onUpdateHealth.Clear();
    m_onDie.Clear();
    m_hp = Balance().BarricadeHP;
    if (auto effects = Game::UIGameEffects())
        effects->GetHealthBar(this, {0, 2.7f, 0}, static_cast<float>(m_hp), static_cast<float>(m_hp));
}

void Barricade::Damage(int value, glm::vec3 hitPointPos) {
    if (auto effects = Game::SFX_Effects()) effects->GetHitBarricadeSFX(hitPointPos + m_effectsOffset);
    m_hp -= value;
    m_onUpdateHealth.Invoke();
    // Exactly 0 already counts as fallen. The value is not clamped, so 1 hit point less a hit of 3
    // leaves -2.
    if (m_hp > 0) return;
    m_onDie.Invoke();
    Fadeout();
}

void Barricade::Fadeout() {
    if (auto effects = Game::SFX_Effects()) effects->GetSpawnBarricadeSFX(transform()->position() + glm::vec3(0, 0.2f, 0));
    // Raised before the deactivation, so listeners run while the barricade is still active.
    m_onDestroyBarricade.Invoke();
    gameObject()->SetActive(false);
}

}  // namespace Sources
