/*
 * Turns a level name or a single digit into a LogLevel by position, so kNames must keep the order
 * of the enum's values 0 to 4.
 */
#include "framework/core/log_level.h"

#include <array>
#include <cctype>

namespace Quorvel {

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    static constexpr std::array<std::string_view, 5> kNames{"error", "warning", "info", "debug", "verbose"};
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '4') return static_cast<LogLevel>(text[0] - '0');
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view name = kNames[i];
        if (name.size() != text.size()) continue;
        bool same = true;
        // Only the input is lowered, so the names in the table must stay lower case; "INFO"
        // matches index 2 and gives Info.
        for (std::size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(text[c])) == name[c];
        if (same) return static_cast<LogLevel>(i);
    }
    return std::nullopt;
}

}  // namespace Quorvel
