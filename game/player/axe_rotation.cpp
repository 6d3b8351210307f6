/*
 * Turns the axe every frame and plays its whoosh at a fixed period for as long as the component is
 * enabled. Enabling applies the sound options, plays the first whoosh and starts the timer; Update
 * does the rest. Changes to the options are heard only between OnEnable and OnDisable.
 */
#include "game/player/axe_rotation.h"

#include "framework/core/application_events.h"
#include "framework/services/data_options.h"
#include "framework/sounds/i_game_sound.h"
#include "game/config/game_config.h"
#include "game/round/game.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace Sources {

void AxeRotation::Awake() {
    if (m_cachedTransform == nullptr) m_cachedTransform = transform();
}

void AxeRotation::OnEnable() {
    // Comes before the first whoosh so that it already plays with the current mute and volume.
    ApplySoundSettings();
    PlayWhoosh();
    m_repeatSoundTimer = Balance().PeriodSoundAxe;
    m_cachedTransform->SetEulerAngles({0, 0, m_angleZ});
    m_onChangeOptions = Game::Application().OnChangeOptions().Listen(this, &AxeRotation::OnChangeSettings);
}

void AxeRotation::OnDisable() {
    // Clears the angle at which the spin happened to stop.
    m_cachedTransform->SetLocalEulerAngles(glm::vec3(0.0f));
    m_onChangeOptions.Reset();
}

void AxeRotation::Update() {
    const GameConfig& config = Balance();
    const float dt = platform::Time::deltaTime();
    m_cachedTransform->Rotate({1, 0, 0}, config.RotationSpeedAxe * dt, platform::Space::Self);
    // The overshoot is not carried over. With a period of 0.5 and frames of 0.2 the timer runs
    // 0.3, 0.1, -0.1, and the fourth update plays the sound and starts again from 0.5.
    if (m_repeatSoundTimer > 0) {
        m_repeatSoundTimer -= dt;
    } else {
        PlayWhoosh();
        m_repeatSoundTimer = config.PeriodSoundAxe;
    }
}

void AxeRotation::OnChangeSettings(Quorvel::DataOptions&) { ApplySoundSettings(); }

void AxeRotation::ApplySoundSettings() {
    auto options = Game::Options();
    platform::AudioSource* source = m_as.get();
    if (!options || source == nullptr) return;
    source->SetMute(options->SoundMute());
    // An option of 0.5 with an axe factor of 0.8 gives 0.4.
    source->SetVolume(options->SoundVolume() * Balance().VolumeSoundAxe);
}

void AxeRotation::PlayWhoosh() {
    platform::AudioSource* source = m_as.get();
    if (source == nullptr || !source->isActiveAndEnabled()) return;
    std::shared_ptr<platform::AudioClip> clip = m_axeSound;
    if (!clip && !m_axeSoundName.empty())
        if (auto sound = Game::Sound()) clip = sound->Get(m_axeSoundName);
    if (clip) source->PlayOneShot(clip);
}

}  // namespace Sources
