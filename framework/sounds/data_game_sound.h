#pragma once
// The sound module's asset: the named effects, the music entries and the timing rules. Registering
// it brings the sound module in, in place of the placeholder.

#include <string>
#include <vector>

#include "framework/core/data_module.h"
#include "framework/sounds/game_module_sound.h"
#include "framework/sounds/game_sound_clip.h"
#include "platform/io/data_asset.h"

namespace Quorvel::Sounds {

class DataGameSound : public platform::DataAssetOf<DataGameSound, DataModule<GameModuleSound>> {
public:
    /// A new asset: music "default" and one effect "click", both without clips.
    DataGameSound();

    /// The music entry started when the module awakens.
    std::string startMusic = "default";
    std::vector<GameSoundClip> music;
    /// Seconds without a request after which a Consistent entry starts its order again.
    float ConsistentResetTime = 3.0f;
    /// Effects closer together than this (seconds) play only the first.
    float DelayBetweenClips = 0.1f;
    std::vector<GameSoundClip> clips;

    template <class V>
    void VisitFields(V& v) {
        v("startMusic", startMusic);
        v("music", music);
        v("ConsistentResetTime", ConsistentResetTime);
        v("DelayBetweenClips", DelayBetweenClips);
        v("clips", clips);
    }

    /// Reads the fields, then the sound files every entry names.
    void FieldsFromJson(const platform::JsonValue& fields, const platform::JsonReadContext& context) override;
};

}  // namespace Quorvel::Sounds
