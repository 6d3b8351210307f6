#pragma once
// The game's screens and windows, each laid out by its own builder under the interface canvas.
// The builders run in the order below, after the UI module exists (screens take its clips) and
// before the input blocker, which must stay the canvas's last child.

namespace platform {
class Transform;
}
namespace Quorvel::UI {
class ScreenBase;
}

namespace Sources {

/// Fills the scene's interface: the canvas, the UI module, every screen and window, the blocker.
void BuildScreenLayouts();

/// The menu, recharge and shop screens and the settings and error windows under `canvas`;
/// returns the menu, the screen the game starts on.
Quorvel::UI::ScreenBase* BuildMenuLayouts(platform::Transform* canvas);

}  // namespace Sources
