/*
 * Turns calls on a scene object into commands on one mixer channel, opened when the source is
 * constructed. Settings are kept here and pushed whole to the mixer after a change, while the
 * playing state lives in the mixer and is asked for when needed. Play and PlayOneShot first check
 * that the source is enabled and active; OnEnable starts the clip directly. Disabling the source
 * stops everything on its channel.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/game_object.h"

namespace platform {

AudioSource::AudioSource() : _channel(AudioMixer::Main().Open()) {}

AudioSource::~AudioSource() { AudioMixer::Main().Close(_channel); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    _clip = std::move(clip);
    // One-shots play on, since false cuts the main voice alone; the early return above lets a clip
    // that is set again keep playing.
    AudioMixer::Main().Stop(_channel, false);
}

void AudioSource::SetVolume(float volume) {
    // The finite test comes first because std::clamp hands NaN back unchanged. NaN and infinity
    // give 0, while 1.7 gives 1.
    _params.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    _params.pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    _params.mute = mute;
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    _params.loop = loop;
    PushParams();
}

void AudioSource::PushParams() { AudioMixer::Main().SetParams(_channel, _params); }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource.") + what + " on " + ToString() +
                      ": the source is disabled or its object inactive; nothing plays");
    return false;
}

void AudioSource::Play() {
    if (!_clip) {
        Debug::LogWarning("AudioSource.Play on " + ToString() + ": no clip");
        return;
    }
    if (!CanPlay("Play")) return;
    AudioMixer::Main().PlayMain(_channel, _clip, 0);
}

void AudioSource::Stop() { AudioMixer::Main().Stop(_channel, true); }

void AudioSource::Pause() { AudioMixer::Main().SetMainPaused(_channel, true); }

void AudioSource::UnPause() { AudioMixer::Main().SetMainPaused(_channel, false); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("AudioSource.PlayOneShot on " + ToString() + ": the clip is empty");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioMixer::Main().PlayOneShot(_channel, clip, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioMixer::MainState s = AudioMixer::Main().State(_channel);
    return s.playing && !s.paused;
}

float AudioSource::time() const {
    const AudioMixer::MainState s = AudioMixer::Main().State(_channel);
    if (!s.playing || !_clip) return 0.0f;
    // The mixer counts in the clip's frames, so frame 66150 of a 44100 Hz clip reads as 1.5
    // seconds.
    return static_cast<float>(s.position / _clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Debug::LogWarning("AudioSource.time on " + ToString() + ": " + std::to_string(seconds) + " is not a time; 0 used");
        seconds = 0;
    }
    if (!_clip) return;
    AudioMixer::Main().SeekMain(_channel, static_cast<double>(seconds) * _clip->frequency());
}

void AudioSource::OnEnable() {
    // Settings go first, so the voice started next is mixed with them from its first block.
    PushParams();
    if (playOnAwake && _clip) AudioMixer::Main().PlayMain(_channel, _clip, 0);
}

void AudioSource::OnDisable() { AudioMixer::Main().Stop(_channel, true); }

// The destructor closes the channel again, which is harmless because the mixer ignores closed
// channels.
void AudioSource::OnDestroy() { AudioMixer::Main().Close(_channel); }

}  // namespace platform
