#pragma once
// The obstacle the player places in front of the home; robots must shoot it down.

#include "game/enemies/i_damage_receiver.h"
#include "platform/scene/script.h"

namespace Sources {

class Barricade : public platform::Script, public IDamageReceiver {
public:
    int HP() const override { return m_hp; }
    platform::GameObject* OwnerReceiver() override { return gameObject(); }
    Quorvel::Event<>& OnUpdateHealth() override { return m_onUpdateHealth; }
    Quorvel::Event<>& OnDie() override { return m_onDie; }
    Quorvel::Event<>& OnRemove() override { return m_onRemove; }
    void Damage(int value, glm::vec3 hitPointPos) override;

    /// Raised when it is placed.
    Quorvel::Event<>& OnSpawnBarricade() { return m_onSpawnBarricade; }
    /// Raised when its hit points are gone, just before it vanishes: robots walk on.
    Quorvel::Event<>& OnDestroyBarricade() { return m_onDestroyBarricade; }

private:
    int m_hp = 0;
    Quorvel::Event<> m_onUpdateHealth, m_onDie, m_onRemove, m_onSpawnBarricade, m_onDestroyBarricade;
};

}  // namespace Sources
