/*
 * Plays named effects and one music track through two audio sources on a shared host object.
 * Effects go through the clip overload of Play, which applies the mute and the spacing rule. Music
 * is driven by one task at a time, held in musicTask: a fade-in hands over to a repeat watcher,
 * and a change of track fades out before it calls PlayMusic again. Host and sources are looked up
 * through references at each use, because the host object may be gone before the module is.
 */
#include "framework/sounds/game_module_sound.h"

#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/core/handle_coroutine.h"
#include "framework/services/data_options.h"
#include "framework/sounds/data_game_sound.h"
#include "framework/sounds/game_sound_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace Quorvel::Sounds {
namespace {

// Without an options record (a bare test core) the module behaves as for a new player.
std::shared_ptr<DataOptions> CurrentOptions() {
    if (auto options = Game::Options()) return options;
    static const auto defaults = std::make_shared<DataOptions>();
    return defaults;
}

platform::AudioSource* MakeSource(platform::GameObject* go) {
    auto* source = go->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    source->SetLoop(false);
    source->SetMute(true);
    return source;
}

}  // namespace

GameModuleSound::GameModuleSound() : platform::Object("GameModuleSound") {
    HandleCoroutine* host = HandleCoroutine::CreateGlobal("Sound");
    handle = platform::Ref<HandleCoroutine>(host);
    _source = platform::Ref<platform::AudioSource>(MakeSource(host->gameObject()));
    _musicSource = platform::Ref<platform::AudioSource>(MakeSource(host->gameObject()));
    _onChangeOptions = Game::Application().OnChangeOptions().Listen(this, &GameModuleSound::OnChangeGameOptions);
}

GameModuleSound::~GameModuleSound() {
    // The tasks reach into this module; they must not outlive it.
    if (HandleCoroutine* host = handle.get()) {
        host->StopAllCoroutines();
        platform::Destroy(host->gameObject());
    }
}

platform::AudioSource* GameModuleSound::source() const { return _source.get(); }
platform::AudioSource* GameModuleSound::musicSource() const { return _musicSource.get(); }

// The pointer leads into the asset's own list, so it holds only while that list is unchanged. With
// duplicate names the first entry wins.
GameSoundClip* GameModuleSound::GetSound(const std::string& clip) {
    if (clip.empty() || !data) return nullptr;
    for (auto& entry : data->clips)
        if (entry.name() == clip) return &entry;
    return nullptr;
}

GameSoundClip* GameModuleSound::GetMusic(const std::string& clip) {
    if (!data) return nullptr;
    for (auto& entry : data->music)
        if (entry.name() == clip) return &entry;
    return nullptr;
}

std::shared_ptr<platform::AudioClip> GameModuleSound::Get(const std::string& clip) {
    GameSoundClip* entry = GetSound(clip);
    return entry ? entry->Clip() : nullptr;
}

float GameModuleSound::Play(const std::string& clip) {
    GameSoundClip* entry = GetSound(clip);
    if (!entry) {
        Game::Trace(LogLevel::Warning, "Sound", clip, "not found");
        return 0;
    }
    auto chosen = entry->Clip();
    if (!chosen) {
        Game::Trace(LogLevel::Warning, "Clip", clip, "not found");
        return 0;
    }
    Play(chosen, entry->volume());
    // The length is returned even when the call above drops the clip for mute or spacing.
    return chosen->length();
}

float GameModuleSound::Play(const std::string& clip, float delay) {
    GameSoundClip* entry = GetSound(clip);
    if (!entry) {
        Game::Trace(LogLevel::Warning, "Sound", clip, "not found");
        return 0;
    }
    auto chosen = entry->Clip();
    if (!chosen) {
        Game::Trace(LogLevel::Warning, "Clip", clip, "not found");
        return 0;
    }
    // Read before the clip is moved into the task. The clip and its volume are fixed now, while
    // mute and spacing are judged when the delay has passed. The returned length leaves the delay
    // out.
    const float length = chosen->length();
    if (HandleCoroutine* host = handle.get()) host->StartCoroutine(PlayDelayed(std::move(chosen), entry->volume(), delay));
    return length;
}

platform::Task GameModuleSound::PlayDelayed(std::shared_ptr<platform::AudioClip> clip, float vol, float delay) {
    co_await platform::WaitForSeconds{delay};
    Play(clip, vol);
}

void GameModuleSound::Play(const std::shared_ptr<platform::AudioClip>& clip, float vol) {
    if (!clip || CurrentOptions()->SoundMute()) return;
    platform::AudioSource* effects = _source.get();
    if (!effects) return;
    // Real time, not game time: while the game is paused its clock stands still, and every
    // button of the pause window would otherwise fall inside the first one's spacing.
    const float now = platform::Time::unscaledTime();
    const float spacing = data ? data->DelayBetweenClips : 0.1f;
    // With a spacing of 0.1 and the last effect at 2.0, a request at 2.05 is dropped and one at
    // 2.2 plays. Dropped requests do not move _lastTimePlaing, so a steady stream of them cannot
    // hold effects back for good. The spacing is shared by all effects, whatever their names.
    if (now <= _lastTimePlaing + spacing) return;
    effects->PlayOneShot(clip, vol);
    _lastTimePlaing = now;
}

void GameModuleSound::ResetConsistentClip(const std::string& clip) {
    GameSoundClip* entry = GetSound(clip);
    if (!entry) {
        Game::Trace(LogLevel::Warning, "Sound", clip, "not found");
        return;
    }
    entry->Reset();
}

// The player's volume scaled by the entry's: 0.5 and 0.8 give 0.4. It is computed on each call, so
// a running fade-in follows an options change.
float GameModuleSound::TargetMusicVolume() const { return CurrentOptions()->MusicVolume() * musicVolume; }

void GameModuleSound::ApplyOptions() {
    const auto options = CurrentOptions();
    if (platform::AudioSource* m = _musicSource.get()) {
        // Looping stays off because RepeatMusic restarts the track, and it can only notice the end
        // of a track that really stops.
        m->SetLoop(false);
        m->SetMute(options->MusicMute());
        m->SetVolume(TargetMusicVolume());
    }
    if (platform::AudioSource* s = _source.get()) {
        s->SetMute(options->SoundMute());
        s->SetVolume(options->SoundVolume());
    }
}

void GameModuleSound::OnAwake() {
    data = Game::Get<DataGameSound>();
    if (data) GameSoundClip::CONSISTENT_TIME = data->ConsistentResetTime;
    ApplyOptions();
    // Runs after ApplyOptions so that the sources already have their mutes. Music chosen before
    // this activation is kept.
    if (_music.empty() && data && !data->startMusic.empty()) PlayMusic(data->startMusic, 0);
}

void GameModuleSound::OnChangeGameOptions(DataOptions&) {
    ApplyOptions();
    platform::AudioSource* m = _musicSource.get();
    // This also starts a track that PlayMusic loaded while music was muted: its name was kept in
    // _music although it never played.
    if (m && !_music.empty() && !CurrentOptions()->MusicMute() && !m->isPlaying()) PlayMusic(_music, 0);
}

void GameModuleSound::StartMusicTask(platform::Task task) {
    // The old task is stopped first, so two fades never work on the same volume.
    StopMusicTask();
    HandleCoroutine* host = handle.get();
    if (!host) return;
    // A task that finished at once may already have handed over to the task it started.
    platform::Coroutine started = host->StartCoroutine(std::move(task));
    // Storing a finished task here would overwrite the handle of its successor, for example the
    // RepeatMusic task that a zero-length FadeInMusic starts before StartCoroutine returns, and
    // StopMusicTask could then no longer reach it.
    if (started.isRunning()) musicTask = started;
}

void GameModuleSound::StopMusicTask() {
    if (HandleCoroutine* host = handle.get()) host->StopCoroutine(musicTask);
    musicTask = {};
}

void GameModuleSound::PlayMusic(const std::string& name, float fadeinTime) {
    platform::AudioSource* m = _musicSource.get();
    if (!m) return;
    // Asking for the track that is already playing does not restart it. Names and clips are
    // checked next, so an unknown name leaves the current music untouched.
    if (m->isPlaying() && _music == name) return;
    GameSoundClip* entry = GetMusic(name);
    if (!entry) {
        Game::Trace(LogLevel::Warning, "Music sound", name, "not found");
        return;
    }
    auto clip = entry->Clip();
    if (!clip) {
        Game::Trace(LogLevel::Warning, "Music clip", name, "not found");
        return;
    }
    if (m->isPlaying()) {
        // The time is split between both halves: 1 second means 0.5 out and 0.5 in. _music keeps
        // the old name until SwitchMusic calls back into this method.
        StartMusicTask(SwitchMusic(name, fadeinTime * 0.5f, fadeinTime * 0.5f));
        return;
    }
    _music = name;
    m->SetClip(clip);
    // Must be set before TargetMusicVolume() is read below, which would otherwise use the previous
    // track's volume.
    musicVolume = entry->volume();
    // A fade-in rises from silence; without one the track starts at its full volume.
    m->SetVolume(fadeinTime > 0 ? 0.0f : TargetMusicVolume());
    StopMusicTask();
    if (CurrentOptions()->MusicMute()) return;  // loaded, silent, not playing
    Game::Trace(LogLevel::Verbose, "Play music", name);
    m->Play();
    StartMusicTask(FadeInMusic(fadeinTime));
}

void GameModuleSound::StopMusic(float fadeoutTime) {
    StopMusicTask();
    // With the name cleared, neither RepeatMusic nor an options change has a track to start again.
    _music.clear();
    // No track, no volume: an options change must not bring a silenced track back.
    musicVolume = 0;
    StartMusicTask(FadeOutMusic(fadeoutTime));
}

platform::Task GameModuleSound::FadeInMusic(float fadeinSeconds) {
    Game::Trace(LogLevel::Verbose, "FadeInMusic");
    if (fadeinSeconds > 0) {
        for (platform::AudioSource* m = _musicSource.get(); m && m->isPlaying() && m->volume() < TargetMusicVolume();
             m = _musicSource.get()) {
            // The step is measured against full volume 1, not the target: with a fade of 2 seconds
            // a target of 0.5 is reached after about 1 second. The last step may overshoot, which
            // the assignment after the loop corrects.
            m->SetVolume(m->volume() + platform::Time::unscaledDeltaTime() / fadeinSeconds);
            co_await platform::NextFrame{};
        }
    }
    if (platform::AudioSource* m = _musicSource.get()) m->SetVolume(TargetMusicVolume());
    // This task ends here, so the repeat task simply takes its place.
    if (HandleCoroutine* host = handle.get()) musicTask = host->StartCoroutine(RepeatMusic());
}

platform::Task GameModuleSound::RepeatMusic() {
    static const platform::WaitForSeconds kCheck{1.0f};
    Game::Trace(LogLevel::Verbose, "RepeatMusic wait");
    for (;;) {
        // The end of a track is polled, so up to about a second of silence can pass before it
        // starts again.
        co_await kCheck;
        platform::AudioSource* m = _musicSource.get();
        if (!m) co_return;
        if (!m->isPlaying()) break;
    }
    if (_music.empty()) co_return;
    Game::Trace(LogLevel::Verbose, "RepeatMusic play");
    PlayMusic(_music, 0.15f);
}

platform::Task GameModuleSound::FadeOutMusic(float fadeoutSeconds) {
    Game::Trace(LogLevel::Verbose, "FadeOutMusic");
    if (fadeoutSeconds <= 0) {
        if (platform::AudioSource* m = _musicSource.get()) m->SetVolume(0);
        co_return;
    }
    for (;;) {
        platform::AudioSource* m = _musicSource.get();
        if (!m) co_return;
        // The volume falls at the same kind of rate as in FadeInMusic, so a quieter track reaches
        // zero sooner than fadeoutSeconds. The source is stopped only on the pass after the volume
        // has reached zero.
        if (!m->isPlaying() || m->volume() <= 0) {
            m->SetVolume(0);
            m->Stop();
            Game::Trace(LogLevel::Verbose, "Music stopped");
            co_return;
        }
        m->SetVolume(m->volume() - platform::Time::unscaledDeltaTime() / fadeoutSeconds);
        co_await platform::NextFrame{};
    }
}

// The name is taken by value because the task outlives the caller's string while it waits.
platform::Task GameModuleSound::SwitchMusic(std::string name, float fadeout, float fadein) {
    co_await FadeOutMusic(fadeout);
    if (platform::AudioSource* m = _musicSource.get()) {
        // A fade-out of zero length only silences the source, so it is stopped here. If it were
        // still playing, PlayMusic below would begin another switch instead of loading the new
        // track.
        m->Stop();
        m->SetClip(nullptr);
    }
    // Clearing the handle also keeps StopMusicTask, called inside PlayMusic, from stopping the
    // task that is making the call.
    musicTask = {};  // this task ends with the call below, which starts the new track's own tasks
    PlayMusic(name, fadein);
}

}  // namespace Quorvel::Sounds
