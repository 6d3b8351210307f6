#pragma once
// Spins the flying axe about its own x axis and repeats its whoosh while it is enabled.

#include <memory>
#include <string>

#include "framework/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace Quorvel {
class DataOptions;
}

namespace Sources {

class AxeRotation : public platform::Script {
public:
    /// The z angle the spin starts from.
    float m_angleZ = 90.0f;
    // Set in the scene.
    /// The axe's own source: the whoosh follows the sound options and the axe's volume factor.
    platform::Ref<platform::AudioSource> m_as;
    /// Empty: each whoosh takes the next clip of the sound module's entry m_axeSoundName.
    std::shared_ptr<platform::AudioClip> m_axeSound;
    std::string m_axeSoundName;
    platform::Transform* m_cachedTransform = nullptr;

    /// Mute and volume from the framework's options record (the argument is not read).
    void OnChangeSettings(Quorvel::DataOptions& dataOptions);
    float RepeatSoundTimer() const { return m_repeatSoundTimer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplySoundSettings();
    void PlayWhoosh();

    float m_repeatSoundTimer = 0;
    Quorvel::ScopedListener m_onChangeOptions;
};

}  // namespace Sources
