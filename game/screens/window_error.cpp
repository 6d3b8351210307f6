#include "game/screens/window_error.h"

#include "platform/app/debug.h"

namespace Sources {

void WindowError::Open(const std::string& message) { platform::Debug::LogWarning("Error window: " + message); }

}  // namespace Sources
