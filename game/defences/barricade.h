#pragma once
// The obstacle the player places in front of the home; robots must shoot it down.

#include <glm/vec3.hpp>

#include "game/hud_model/i_damage_receiver.h"
#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class BoxCollider;
}

namespace Sources {

class Barricade : public platform::Script, public IDamageReceiver {
public:
    // Set in the scene.
    /// Added to the hit point for the hit effect.
    glm::vec3 m_effectsOffset{0.0f};
    /// The volume robots run into and aim at.
    platform::Ref<platform::BoxCollider> m_collider;

    platform::BoxCollider* Collider() const;
    int HP() const override { return m_hp; }
    platform::GameObject* OwnerReceiver() override { return gameObject(); }
    Quorvel::Event<>& OnUpdateHealth() override { return m_onUpdateHealth; }
    Quorvel::Event<>& OnDie() override { return m_onDie; }
    Quorvel::Event<>& OnRemove() override { return m_onRemove; }
    /// Raised each time it is placed.
    Quorvel::Event<>& OnSpawnBarricade() { return m_onSpawnBarricade; }
    /// Raised when its hit points are gone, just before it vanishes: robots walk on.
    Quorvel::Event<>& OnDestroyBarricade() { return m_onDestroyBarricade; }

    /// Full hit points; listeners of an earlier placement dropped.
    void ResetBarricade();
    /// Not refused after the fall: a shot in the same frame falls it again.
    void Damage(int value, glm::vec3 hitPointPos) override;
    /// The placement effect, robots told to walk on, and the barricade gone.
    void Fadeout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_hp = 0;
    Quorvel::Event<> m_onUpdateHealth, m_onDie, m_onRemove, m_onSpawnBarricade, m_onDestroyBarricade;
};

}  // namespace Sources
