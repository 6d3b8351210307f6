#pragma once
// The game's screens and windows, each laid out by its own builder under the interface canvas.
// The builders run in the order below, after the UI module exists (screens take its clips) and
// before the input blocker, which must stay the canvas's last child.

#include "platform/core/object.h"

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
/// The in-game HUD with its health bars, and the windows over the game: pause, continue offer,
/// game over, rating. Also points the home's fall at the continue offer and the game-over screen.
void BuildHudLayouts(platform::Transform* canvas);
/// The pause, continue-offer and rating windows and the game-over screen.
void BuildHudWindowLayouts(platform::Transform* canvas);
/// Where the pause window's and the game-over screen's Menu and Restart lead (after the HUD is
/// built). Until it is called, Restart starts the round again on the game screen and Menu
/// stays where it is, with a warning.
void SetHudScreenTargets(platform::Type menu, platform::Type restart);

/// The boot scene's loading percentage.
void BuildLoadingLayout();

}  // namespace Sources
