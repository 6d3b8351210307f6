/*
 * Forwards volume and pause to the main mixer, so the listener keeps no state and both settings
 * act on all its channels.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_mixer.h"

namespace platform {

float AudioListener::volume() { return AudioMixer::Main().masterVolume(); }
void AudioListener::SetVolume(float volume) { AudioMixer::Main().SetMasterVolume(volume); }
bool AudioListener::pause() { return AudioMixer::Main().paused(); }
void AudioListener::SetPause(bool paused) { AudioMixer::Main().SetPaused(paused); }

}  // namespace platform
