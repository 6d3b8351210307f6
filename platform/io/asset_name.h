#pragma once
// Names of assets and sound files come from asset files, so they must never reach outside the
// folder they are looked up in.

#include <string>
#include <string_view>

namespace platform {

/// True for a relative path of plain segments ("Sounds/Menu"): not empty, at most 512 bytes, no
/// leading '/', no empty, "." or ".." segment, no control character or backslash.
bool IsSafeAssetName(std::string_view name);

/// `name` as a log line may show it: control bytes and backslashes escaped (\x00, \\), and cut
/// after 512 bytes with "...", so a refused name cannot break or flood the log.
std::string PrintableAssetName(std::string_view name);

}  // namespace platform
