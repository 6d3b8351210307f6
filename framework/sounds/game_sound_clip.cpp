/*
 * Picks which of an entry's clips plays next. index carries the order between Clip() calls, and
 * _clipNames is the saved form from which LoadClips builds _clips. Both ways of replacing the
 * clips start the order again.
 */
#include "framework/sounds/game_sound_clip.h"

#include "platform/app/random.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/core/time.h"

namespace Quorvel::Sounds {

GameSoundClip::GameSoundClip(std::string name, GameSoundType type, float volume,
                             std::vector<std::shared_ptr<platform::AudioClip>> clips)
    : _name(std::move(name)), _type(type), _volume(volume) {
    SetClips(std::move(clips));
}

void GameSoundClip::SetClips(std::vector<std::shared_ptr<platform::AudioClip>> clips) {
    _clips = std::move(clips);
    _clipNames.clear();
    for (const auto& clip : _clips) _clipNames.push_back(clip ? clip->name() : std::string());
    index = 0;
}

// With three clips, Consistent gives 1, 2, 3, 3 and ConsistentRepeat gives 1, 2, 3, 1.
std::shared_ptr<platform::AudioClip> GameSoundClip::Clip() {
    if (_clips.empty()) return nullptr;
    if (_type == GameSoundType::Random) return GetRandom();
    if (_type == GameSoundType::Consistent) {
        const float now = platform::Time::time();
        // Each request renews the time: with a limit of 3, requests at 10, 12 and 14 go on in
        // order, and one at 18 starts over.
        if (time + CONSISTENT_TIME < now) index = 0;
        time = now;
    }
    const int count = static_cast<int>(_clips.size());
    // index is public, so it can be out of range here.
    if (index < 0 || index >= count) index = _type == GameSoundType::Consistent ? count - 1 : 0;
    auto clip = _clips[static_cast<std::size_t>(index)];
    if (index + 1 < count)
        ++index;
    else if (_type == GameSoundType::ConsistentRepeat)
        index = 0;
    return clip;
}

std::shared_ptr<platform::AudioClip> GameSoundClip::GetRandom() const {
    if (_clips.empty()) return nullptr;
    return _clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(_clips.size())))];
}

void GameSoundClip::LoadClips() {
    _clips.clear();
    for (const auto& name : _clipNames)
        if (auto clip = platform::AudioClipLibrary::Load(name)) _clips.push_back(std::move(clip));
    index = 0;
}

}  // namespace Quorvel::Sounds
