/*
 * Builds the menu's screens and windows on one canvas, then links the recharge and shop screens
 * back to the menu.
 */
#include "game/scene/menu_layouts.h"

#include "framework/ui/game_module_ui.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/screen_menu.h"
#include "game/screens/screen_recharge.h"
#include "game/screens/screen_shop.h"
#include "platform/scene/game_object.h"

namespace Sources {

// Hands back the menu as its base type, for the caller to use as the entry screen; the windows
// need no links here, so their pointers are dropped.
Quorvel::UI::ScreenBase* BuildMenuLayouts(platform::Transform* canvas) {
    ScreenMenu* menu = BuildScreenMenu(canvas);
    ScreenRecharge* recharge = BuildScreenRecharge(canvas);
    ScreenShop* shop = BuildScreenShop(canvas);
    BuildWindowSettings(canvas);
    BuildWindowError(canvas);
    // Both lead back to the menu, also when reached from a finished round.
    recharge->ScreenForBack = platform::Ref<Quorvel::UI::ScreenBase>(menu);
    shop->ScreenForBack = platform::Ref<Quorvel::UI::ScreenBase>(menu);
    return menu;
}

}  // namespace Sources
