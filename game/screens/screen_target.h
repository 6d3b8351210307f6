#pragma once
// Where a window or screen leads, set by the screens' content as a UI component type: the
// screens of the menu and recharge are laid out by their own builders, and this keeps the HUD's
// windows from depending on them.

#include <optional>
#include <string>

#include "platform/core/object.h"

namespace Sources {

/// Shows `target` through the UI service; false (with a warning naming `what`) when unset or
/// when no component of that type is in the scene.
bool ShowScreenTarget(const std::optional<platform::Type>& target, const std::string& what);

}  // namespace Sources
