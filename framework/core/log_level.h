#pragma once

#include <cstdint>

namespace Quorvel {

/// How much the framework writes through Game::Trace; a higher value means more output.
enum class LogLevel : std::int32_t { Error = 0, Warning = 1, Info = 2, Debug = 3, Verbose = 4 };

}  // namespace Quorvel
