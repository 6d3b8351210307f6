#pragma once

#include <cstdint>

namespace Quorvel {

/// Whether the player agreed to personal data use; the ads module and its consent window move it on.
enum class PrivacyDataConsent : std::int32_t { Unknow = 0, Request = 1, Granted = 2, Denied = 3 };

}  // namespace Quorvel
