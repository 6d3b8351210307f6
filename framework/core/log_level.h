#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quorvel {

/// How much the framework writes through Game::Trace; a higher value means more output.
enum class LogLevel : std::int32_t { Error = 0, Warning = 1, Info = 2, Debug = 3, Verbose = 4 };

/// "error" .. "verbose" in any case, or "0" .. "4"; empty for anything else.
[[nodiscard]] std::optional<LogLevel> ParseLogLevel(std::string_view text);

}  // namespace Quorvel
