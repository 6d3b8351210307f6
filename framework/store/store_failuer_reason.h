#pragma once

#include <string>

namespace Quorvel::Modules {

/// Why a store operation failed; the empty reason has empty texts and `canceled` false.
struct StoreFailuerReason {
    std::string key;
    std::string text;
    bool canceled = false;

    /// The localization's text for `key` when it has one, else `text`.
    std::string localizedText() const;
};

}  // namespace Quorvel::Modules
