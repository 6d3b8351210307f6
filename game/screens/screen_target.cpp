/*
 * Opens the screen whose component type was configured, folding an unset target, an absent UI
 * service and a failed Show into one logged false.
 */
#include "game/screens/screen_target.h"

#include "framework/ui/i_game_ui.h"
#include "game/round/game.h"
#include "platform/app/debug.h"

namespace Sources {

bool ShowScreenTarget(const std::optional<platform::Type>& target, const std::string& what) {
    auto ui = Game::UI();
    // The order matters: the target is dereferenced only after both it and the service have been
    // checked.
    if (!target || !ui || !ui->Show(*target)) {
        platform::Debug::LogWarning("Screens: no " + what + " screen is set in this scene");
        return false;
    }
    return true;
}

}  // namespace Sources
