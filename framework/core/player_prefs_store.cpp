/*
 * Forwards each call to the platform's static PlayerPrefs and keeps no state of its own, so
 * separate instances read and write the same values.
 */
#include "framework/core/player_prefs_store.h"

#include "platform/io/player_prefs.h"

namespace Quorvel {

std::string PlayerPrefsStore::GetString(const std::string& key, const std::string& defaultValue) {
    return platform::PlayerPrefs::GetString(key, defaultValue);
}

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
    platform::PlayerPrefs::SetString(key, value);
}

void PlayerPrefsStore::Save() { platform::PlayerPrefs::Save(); }

}  // namespace Quorvel
