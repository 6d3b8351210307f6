#pragma once
// Names of assets and sound files come from asset files, so they must never reach outside the
// folder they are looked up in.

#include <string_view>

namespace platform {

/// True for a relative path of plain segments ("Sounds/Menu"): not empty, at most 512 bytes, no
/// leading '/', no empty, "." or ".." segment, no control character or backslash.
bool IsSafeAssetName(std::string_view name);

}  // namespace platform
