#pragma once
// Builders of the menu side of the interface, one per screen or window; BuildMenuLayouts runs
// them in drawing order (windows last, so they lie over the screens).

namespace platform {
class Transform;
}

namespace Sources {

class ScreenMenu;
class ScreenRecharge;
class ScreenShop;
class WindowSettings;
class WindowError;

ScreenMenu* BuildScreenMenu(platform::Transform* canvas);
ScreenRecharge* BuildScreenRecharge(platform::Transform* canvas);
ScreenShop* BuildScreenShop(platform::Transform* canvas);
WindowSettings* BuildWindowSettings(platform::Transform* canvas);
WindowError* BuildWindowError(platform::Transform* canvas);

}  // namespace Sources
