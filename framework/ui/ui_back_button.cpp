/*
 * Sends a click back one screen through the UI service, and does nothing while interaction is
 * blocked or no service exists.
 */
#include "framework/ui/ui_back_button.h"

#include "framework/core/game_service_locator.h"
#include "framework/ui/i_game_ui.h"
#include "platform/ui/canvas_group.h"

namespace Quorvel::UI {

void UIBackButton::OnPointerClick(platform::PointerEventData&) {
    if (!platform::CanvasGroup::AllowsInteraction(*gameObject())) return;
    if (auto ui = GameServiceLocator::UI()) ui->BackScreen();
}

}  // namespace Quorvel::UI
