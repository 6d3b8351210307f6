/*
 * Fills a new sound asset with its starting entries and, after the fields are read, has each entry
 * load its clips.
 */
#include "framework/sounds/data_game_sound.h"

namespace Quorvel::Sounds {

DataGameSound::DataGameSound() {
    music.emplace_back("default", GameSoundType::ConsistentRepeat);
    clips.emplace_back("click", GameSoundType::Random);
}

void DataGameSound::FieldsFromJson(const platform::JsonValue& fields, const platform::JsonReadContext& context) {
    // Must come first, since LoadClips works from the names read here.
    DataAssetOf::FieldsFromJson(fields, context);
    if (context.collect) return;  // the loader's first pass only gathers asset names
    for (auto& entry : music) entry.LoadClips();
    for (auto& entry : clips) entry.LoadClips();
}

}  // namespace Quorvel::Sounds
