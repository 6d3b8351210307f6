#pragma once
// One named entry of the sound asset: its clips and the rule for which plays next.

#include <memory>
#include <string>
#include <vector>

#include "framework/sounds/game_sound_type.h"

namespace platform {
class AudioClip;
}

namespace Quorvel::Sounds {

class GameSoundClip {
public:
    /// Seconds of game time without a request after which a Consistent entry starts its order
    /// again. The sound module sets it from its asset at start-up.
    static inline float CONSISTENT_TIME = 3.0f;

    GameSoundClip() = default;
    GameSoundClip(std::string name, GameSoundType type, float volume = 1.0f,
                  std::vector<std::shared_ptr<platform::AudioClip>> clips = {});

    const std::string& name() const { return _name; }
    float volume() const { return _volume; }
    GameSoundType type() const { return _type; }
    const std::vector<std::shared_ptr<platform::AudioClip>>& clips() const { return _clips; }
    void SetClips(std::vector<std::shared_ptr<platform::AudioClip>> clips);

    /// The clip to play now, by the entry's type; moves the order on. Empty without clips.
    std::shared_ptr<platform::AudioClip> Clip();
    /// Any one of the clips, or empty.
    std::shared_ptr<platform::AudioClip> GetRandom() const;
    /// The ordered types start again from the first clip.
    void Reset() { index = 0; }

    /// Reads the clips the asset names (through platform::AudioClipLibrary). A clip that cannot
    /// be read is left out, with its error line; the entry plays the others.
    void LoadClips();

    /// In the asset, clips are named by their sound file.
    template <class V>
    void VisitFields(V& v) {
        v("_name", _name);
        v("_type", _type);
        v("_volume", _volume);
        v("_clips", _clipNames);
    }

    /// Next position for the ordered types.
    int index = 0;
    /// Game time of the last request (Consistent only).
    float time = 0;

private:
    std::string _name;
    GameSoundType _type = GameSoundType::Random;
    float _volume = 1.0f;
    std::vector<std::string> _clipNames;
    std::vector<std::shared_ptr<platform::AudioClip>> _clips;
};

}  // namespace Quorvel::Sounds
