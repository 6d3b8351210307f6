/*
 * Keeps the home's hit points and plays out its fall. Damage lowers the points and informs the
 * listeners; at zero or below it goes on to Explode, which plays the effects, schedules the hiding
 * of the model and raises OnFall. ResetHome starts a round afresh, while ShowIntact changes only
 * the look. Both cancel a pending hide first.
 */
#include "game/defences/home.h"

#include "framework/core/application_events.h"
#include "framework/services/data_options.h"
#include "framework/sounds/i_game_sound.h"
#include "framework/ui/i_game_ui.h"
#include "game/config/game_config.h"
#include "game/effects/camera_shake.h"
#include "game/hud_model/ui_game_effects.h"
#include "game/round/game.h"
#include "platform/app/debug.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

namespace Sources {

std::shared_ptr<Home> Game::Home() {
    static platform::Ref<Sources::Home> cache;
    return Cached(cache);
}

platform::Transform* Home::StopPoint() const { return m_stopPoint.get(); }

namespace {
constexpr const char* kDisableHome = "DisableHome";
}

void Home::Awake() {
    RegisteredScript::Awake();
    m_hp = Balance().HomeHP;
}

void Home::OnEnable() {
    m_onChangeOptions = Game::Application().OnChangeOptions().Listen(this, &Home::OnChangeSettings);
    // Applied at once too, since the subscription alone would leave the source at its old volume
    // until the next change.
    if (auto options = Game::Options()) OnChangeSettings(*options);
    // Listeners do not survive an enabling, so health and death listeners have to attach after it.
    m_onUpdateHealth.Clear();
    m_onDie.Clear();
}

void Home::OnDisable() {
    m_onChangeOptions.Reset();
    m_onRemove.Invoke();
    m_onRemove.Clear();
    m_onDie.Clear();
    CancelInvoke();
}

void Home::OnChangeSettings(Quorvel::DataOptions&) {
    // The record the framework holds is the truth; the argument may be a stale copy.
    auto options = Game::Options();
    platform::AudioSource* source = m_as.get();
    if (!options || source == nullptr) return;
    source->SetMute(options->SoundMute());
    source->SetVolume(options->SoundVolume());
}

void Home::ResetHome() {
    // Without this, a reset within half a second of an explosion would show the model only for the
    // old timer to hide it again.
    CancelInvoke();
    m_intactLook = false;
    m_hp = Balance().HomeHP;
    if (auto effects = Game::UIGameEffects())
        effects->GetHealthBar(this, {0, 3.4f, 0}, static_cast<float>(m_hp), static_cast<float>(m_hp));
    if (platform::GameObject* model = m_homeModel.get()) model->SetActive(true);
}

void Home::Damage(int value, glm::vec3) {
    m_intactLook = false;
    m_hp -= value;
    if (!m_hitSoundName.empty())
        if (auto sound = Game::Sound()) sound->Play(m_hitSoundName);
    // Health listeners hear the new value before the death listeners are called, and it can be
    // below zero: 1 hit point less a hit of 3 is reported as -2.
    m_onUpdateHealth.Invoke();
    if (m_hp > 0) {
        CameraShake::Add(0.22f);
        return;
    }
    m_onDie.Invoke();
    CameraShake::Add(0.9f);
    Explode();
}

void Home::Explode() {
    platform::ParticleSystem* explosion = m_particleSystem.get();
    if (explosion == nullptr) {
        platform::Debug::LogError("Home: no explosion effect is set, so its fall is not handled");
        return;
    }
    // A clip set directly wins; the named entry is looked up only when there is none.
    std::shared_ptr<platform::AudioClip> clip = m_explosionSound;
    if (!clip && !m_explosionSoundName.empty())
        if (auto sound = Game::Sound()) clip = sound->Get(m_explosionSoundName);
    platform::AudioSource* source = m_as.get();
    if (clip && source != nullptr && source->isActiveAndEnabled()) source->PlayOneShot(clip);
    explosion->Play();
    // Scheduled before OnFall is raised, so a listener that resets the home right away also
    // cancels this hide.
    Invoke(kDisableHome, 0.5f, [this] { DisableHome(); });
    OnFall.Invoke(*this);
}

void Home::ShowIntact() {
    CancelInvoke();
    // HomeDamageStages reads this flag and counts the home as full, so no damage stage shows
    // although the hit points may still be at zero.
    m_intactLook = true;
    if (platform::GameObject* model = m_homeModel.get()) model->SetActive(true);
}

void Home::DisableHome() {
    if (platform::GameObject* model = m_homeModel.get()) model->SetActive(false);
}

void Home::ShowFallScreen(bool offerContinue) {
    // Both windows are optional members of one type, so the reference binds to the chosen one
    // without a copy.
    const std::optional<platform::Type>& target = offerContinue ? m_continueWindow : m_gameOverScreen;
    platform::Debug::Log(offerContinue ? "Home fell: the continue offer" : "Home fell: game over");
    if (!target) {
        platform::Debug::LogWarning(offerContinue ? "Home: no continue window is set in this scene"
                                                  : "Home: no game-over screen is set in this scene");
        return;
    }
    if (auto ui = Game::UI()) ui->Show(*target);
}

}  // namespace Sources
