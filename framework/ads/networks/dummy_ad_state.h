#pragma once

#include <cstdint>

namespace Quorvel::Ads::Networks {

/// What the drawn test network's full-screen ad or banner is doing.
enum class DummyAdState : std::int32_t { Shown = 0, Canceled = 1, Awarded = 2, Waiting = 3, Ready = 4 };

}  // namespace Quorvel::Ads::Networks
