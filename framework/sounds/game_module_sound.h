#pragma once
// The sound module: named effects on one shared source, and one music track that restarts
// itself and fades on real time. Volumes and mutes follow the player's options.

#include <memory>
#include <string>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "framework/sounds/i_game_sound.h"
#include "platform/core/object.h"
#include "platform/tasks/task.h"

namespace platform {
class AudioSource;
}

namespace Quorvel {
class DataOptions;
class HandleCoroutine;
}  // namespace Quorvel

namespace Quorvel::Sounds {

class DataGameSound;
class GameSoundClip;

class GameModuleSound : public platform::Object, public Modules::IGameSound, public IAwake {
public:
    /// Makes the global host object "Sound" with both sources, muted until OnAwake, and listens
    /// for changed options.
    GameModuleSound();
    /// Stops the module's tasks and removes its host object.
    ~GameModuleSound() override;

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IGameSound>(); }

    std::shared_ptr<platform::AudioClip> Get(const std::string& clip) override;
    float Play(const std::string& clip) override;
    float Play(const std::string& clip, float delay) override;
    /// Does nothing while effects are muted; a clip within DelayBetweenClips of the last one
    /// played is dropped.
    void Play(const std::shared_ptr<platform::AudioClip>& clip, float vol) override;
    void ResetConsistentClip(const std::string& clip) override;
    void PlayMusic(const std::string& name) override { PlayMusic(name, 0); }
    void PlayMusic(const std::string& name, float fadeinTime) override;
    void StopMusic() override { StopMusic(0); }
    void StopMusic(float fadeoutTime) override;

    /// Takes the asset, applies the options and starts the asset's start music if none was chosen.
    void OnAwake() override;
    /// Applies mutes and volumes again; unmuted music that is not playing starts again.
    void OnChangeGameOptions(DataOptions& options);

    /// The effect entry of that name; null for an empty name or without an asset.
    GameSoundClip* GetSound(const std::string& clip);
    /// The music entry of that name; null without an asset.
    GameSoundClip* GetMusic(const std::string& clip);

    /// The current music entry's name; empty when no music is chosen.
    const std::string& music() const { return _music; }
    /// The sources, for tests and tools; null once the host object is gone.
    platform::AudioSource* source() const;
    platform::AudioSource* musicSource() const;

private:
    void ApplyOptions();
    float TargetMusicVolume() const;
    void StartMusicTask(platform::Task task);
    void StopMusicTask();
    platform::Task PlayDelayed(std::shared_ptr<platform::AudioClip> clip, float vol, float delay);
    platform::Task FadeInMusic(float fadeinSeconds);
    platform::Task RepeatMusic();
    platform::Task FadeOutMusic(float fadeoutSeconds);
    platform::Task SwitchMusic(std::string name, float fadeout, float fadein);

    std::shared_ptr<DataGameSound> data;
    platform::Ref<HandleCoroutine> handle;
    platform::Ref<platform::AudioSource> _source;
    platform::Ref<platform::AudioSource> _musicSource;
    std::string _music;
    float musicVolume = 0;
    platform::Coroutine musicTask;
    float _lastTimePlaing = 0;
    ScopedListener _onChangeOptions;
};

}  // namespace Quorvel::Sounds
