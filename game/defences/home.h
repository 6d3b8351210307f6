#pragma once
// The player's home: robots shoot it; when its hit points run out it explodes, and the round
// goes on to the continue offer or to the game-over screen.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "framework/core/event.h"
#include "game/hud_model/i_damage_receiver.h"
#include "game/round/registered_script.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Quorvel {
class DataOptions;
}

namespace Sources {

class Home : public RegisteredScript, public IDamageReceiver {
public:
    // Set in the scene.
    /// The explosion; without it the fall is not handled at all.
    platform::Ref<platform::ParticleSystem> m_particleSystem;
    platform::Ref<platform::AudioSource> m_as;
    /// Empty: taken from the sound module's entry m_explosionSoundName when the home explodes.
    std::shared_ptr<platform::AudioClip> m_explosionSound;
    std::string m_explosionSoundName;
    /// A sound module entry played on every hit; empty: none.
    std::string m_hitSoundName;
    /// The visible building: hidden 0.5 s after the explosion, shown again on reset.
    platform::Ref<platform::GameObject> m_homeModel;
    glm::vec3 m_effectsOffset{0.0f};
    platform::Ref<platform::Transform> m_stopPoint;
    /// The UI components the fall shows, set by the screens' content; empty: the fall is only
    /// logged, and the round stays where it is.
    std::optional<platform::Type> m_continueWindow;
    std::optional<platform::Type> m_gameOverScreen;

    /// Full hit points, the model shown, a pending hide cancelled.
    void ResetHome();

    int HP() const override { return m_hp; }
    platform::GameObject* OwnerReceiver() override { return gameObject(); }
    platform::Transform* StopPoint() const;
    Quorvel::Event<>& OnUpdateHealth() override { return m_onUpdateHealth; }
    Quorvel::Event<>& OnDie() override { return m_onDie; }
    Quorvel::Event<>& OnRemove() override { return m_onRemove; }
    /// Every hit counts, also after the fall: each one at 0 or below explodes again.
    void Damage(int value, glm::vec3 hitPointPos) override;

    /// Sound and effect, the model hidden 0.5 s later, then OnFall: the round decides whether
    /// the continue offer or game over follows.
    void Explode();
    void DisableHome();
    /// Between rounds (the menu's backdrop): the building stands undamaged again, whatever the
    /// last round left; the hit points are not touched. The next reset or hit ends the look.
    void ShowIntact();
    bool IntactLook() const { return m_intactLook; }
    void OnChangeSettings(Quorvel::DataOptions& options);
    /// Shows the continue window or the game-over screen the content set; logged when unset.
    void ShowFallScreen(bool offerContinue);

    /// Raised by every explosion, after its sound and effect.
    Quorvel::Event<Home&> OnFall;

protected:
    /// Standing at full hit points until the first round resets it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_hp = 0;
    bool m_intactLook = false;
    Quorvel::Event<> m_onUpdateHealth, m_onDie, m_onRemove;
    Quorvel::ScopedListener m_onChangeOptions;
};

}  // namespace Sources
