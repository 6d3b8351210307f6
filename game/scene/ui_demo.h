#pragma once
// A small demonstration of the UI framework for a person to watch: two screens and a window
// switching with their clips, the back key and back button, the input blocker during
// transitions, and the texts in English or German (the language button switches).

#include <string>

namespace Sources {

/// Registers the demonstration as the scene `sceneName`. The desktop program's --ui-demo puts it
/// in place of the start scene, so it runs behind the framework's own start-up.
void RegisterUiDemo(const std::string& sceneName);

}  // namespace Sources
