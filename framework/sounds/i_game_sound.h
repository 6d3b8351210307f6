#pragma once
// The sound service: named effects and one music track.

#include <memory>
#include <string>

#include "framework/core/lifecycle.h"

namespace platform {
class AudioClip;
}

namespace Quorvel::Modules {

class IGameSound : public virtual IGameModule {
public:
    /// The clip the named entry would play next, or empty.
    virtual std::shared_ptr<platform::AudioClip> Get(const std::string& clip) = 0;
    /// Plays the named entry now; the clip's length in seconds, 0 if nothing was found.
    virtual float Play(const std::string& clip) = 0;
    /// Plays the named entry after `delay` seconds of game time; the clip's length, 0 if none.
    virtual float Play(const std::string& clip, float delay) = 0;
    /// Plays a given clip with a volume factor.
    virtual void Play(const std::shared_ptr<platform::AudioClip>& clip, float vol) = 0;
    /// Restarts the named entry's order from its first clip.
    virtual void ResetConsistentClip(const std::string& clip) = 0;
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void PlayMusic(const std::string& name, float fadeinTime) = 0;
    virtual void StopMusic() = 0;
    virtual void StopMusic(float fadeoutTime) = 0;
};

}  // namespace Quorvel::Modules
