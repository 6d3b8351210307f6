#pragma once
// A sound player on a scene object: one main clip (Play, Stop, Pause, loop, time) and any number
// of overlapping one-shots. Sounds are not placed in space; every source is heard alike.
//
// Stop cuts the one-shots as well as the main clip, and so does disabling the source or
// deactivating its object; nothing the game does relies on a one-shot outliving a Stop, and a
// sound that cannot be silenced is the worse fault. Mute and volume reach sounds already
// playing; a muted source goes on playing in silence. Use from the game thread only.

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace platform {

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    /// The main clip; may be empty. Setting a different clip stops the main clip.
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _params.volume; }
    /// Clamped to 0..1; applies at once to what is playing, one-shots included.
    void SetVolume(float volume);
    float pitch() const { return _params.pitch; }
    /// Playback speed (and pitch), clamped to 0..3.
    void SetPitch(float pitch);
    bool mute() const { return _params.mute; }
    void SetMute(bool mute);
    bool loop() const { return _params.loop; }
    /// Applies to the main clip, also while it plays; one-shots never loop.
    void SetLoop(bool loop);
    /// When true, the clip starts each time the source becomes enabled and active.
    bool playOnAwake = true;

    /// Starts the clip from its beginning. Warns and does nothing without a clip, or when the
    /// source is disabled or its object inactive.
    void Play();
    /// Stops the main clip and every one-shot; time goes back to 0.
    void Stop();
    /// Holds the main clip where it is; one-shots play on.
    void Pause();
    /// Goes on from where Pause held it.
    void UnPause();
    /// Plays `clip` once over whatever this source plays, at `volumeScale` × volume. Errors on
    /// an empty clip; warns and does nothing on a disabled source or inactive object.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// True while the main clip plays (muted included), false when paused, stopped or ended.
    bool isPlaying() const;
    /// Seconds into the main clip (held while paused); 0 once stopped or ended.
    float time() const;
    /// Moves the main clip (kept within its length; bad values warn and mean 0).
    void SetTime(float seconds);
    /// The mixer channel this source plays on (for tests and tools).
    AudioMixer::Channel channel() const { return _channel; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* what) const;
    void PushParams();

    std::shared_ptr<AudioClip> _clip;
    AudioMixer::SourceParams _params;
    AudioMixer::Channel _channel = 0;
};

}  // namespace platform
