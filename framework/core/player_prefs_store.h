#pragma once

#include <string>

#include "framework/core/data_session.h"

namespace Quorvel {

/// The engine's preference store as the registry sees it.
class PlayerPrefsStore : public IPreferenceStore {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    /// A failed write has logged its error; the values stay in memory for the next save.
    void Save() override;
};

}  // namespace Quorvel
