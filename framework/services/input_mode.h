#pragma once

#include <cstdint>

namespace Quorvel::Processing {

/// Which input module start-up registers.
enum class InputMode : std::int32_t { Disable = 0, Mode2D = 1, Mode3D = 2 };

}  // namespace Quorvel::Processing
