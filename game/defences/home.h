#pragma once
// The player's home: robots shoot it; when its hit points run out the round falls.

#include "game/enemies/i_damage_receiver.h"
#include "game/round/registered_script.h"

namespace Sources {

class Home : public RegisteredScript, public IDamageReceiver {
public:
    /// Full hit points, the model shown.
    void ResetHome();

    int HP() const override { return m_hp; }
    platform::GameObject* OwnerReceiver() override { return gameObject(); }
    Quorvel::Event<>& OnUpdateHealth() override { return m_onUpdateHealth; }
    Quorvel::Event<>& OnDie() override { return m_onDie; }
    Quorvel::Event<>& OnRemove() override { return m_onRemove; }
    void Damage(int value, glm::vec3 hitPointPos) override;

private:
    int m_hp = 0;
    Quorvel::Event<> m_onUpdateHealth, m_onDie, m_onRemove;
};

}  // namespace Sources
