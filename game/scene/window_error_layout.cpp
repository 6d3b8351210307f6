// The error window: a title in the danger colour, the message, OK.

#include "game/scene/menu_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/window_error.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Sources {

using namespace platform;

// The dimmer is the root and the panel its child, so the window shows and hides as one object.
WindowError* BuildWindowError(Transform* canvas) {
    GameObject* go = UiKit::Fill("WindowError", canvas);
    UiKit::Dimmer(go);
    GameObject* panel = UiKit::Element("Panel", &go->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 760});
    // Opaque: what lies behind must not muddle the message.
    UiKit::Panel(panel, {UiKit::kPanel.r, UiKit::kPanel.g, UiKit::kPanel.b, 1});
    Transform* p = &panel->transform();
    // Hangs 14 below the panel's top edge, 880 - 120 = 760 wide and 12 high; a radius of half the
    // height rounds its ends.
    UiKit::Panel(UiKit::Element("Stripe", p, {0, 1}, {1, 1}, {0, -14}, {-120, 12}), UiKit::kDanger, 6);
    UiKit::Label(UiKit::Element("Title", p, {0, 0.72f}, {1, 0.93f}, {0, 0}, {-100, 0}), "error_title", 60, UiKit::kDanger);
    Text* message = UiKit::Value(UiKit::Element("Message", p, {0, 0.3f}, {1, 0.72f}, {0, 0}, {-120, 0}), 50, UiKit::kText);
    message->fontStyle = FontStyle::Normal;
    message->wrap = true;
    // Fixed in width, but its height is 0.18 of the panel: about 137 of 760.
    platform::Button* ok = UiKit::Button(UiKit::Element("Ok", p, {0.5f, 0.06f}, {0.5f, 0.24f}, {0, 0}, {420, 0}), "error_ok", 64);

    auto* window = go->AddComponent<WindowError>();
    window->_message = Ref<Text>(message);
    // The listener holds a Ref and tests it, so a click that comes after the window is destroyed
    // does nothing.
    Ref<WindowError> self(window);
    ok->onClick.AddListener([self] { if (self) self->OnOk(); });
    return window;
}

}  // namespace Sources
