/*
 * Puts the loading screen on a canvas of its own, with a background, a title, a loading label and
 * a percentage text that is handed to the screen's script.
 */
#include "game/scene/screen_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/screen_framework_loading.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Sources {

void BuildLoadingLayout() {
    using namespace platform;
    using namespace UiKit;
    GameObject* canvasObj = GameObject::Create<RectTransform>("LoadingUI");
    canvasObj->AddComponent<Canvas>();
    // Halfway between matching width and matching height, so neither side alone decides the scale.
    canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    GameObject* root = UiKit::Fill("ScreenFrameworkLoading", &canvasObj->transform());
    Panel(root, {0.07f, 0.09f, 0.15f, 1}, 0)->raycastTarget = false;
    Label(At("Title", &root->transform(), {0.5f, 0.5f}, {0, 260}, {900, 160}), "", 110)->text = "Axe Defence";
    // Shown until the localization has loaded, which then puts the player's language in.
    Label(At("Loading", &root->transform(), {0.5f, 0.5f}, {0, 40}, {700, 80}), "loading", 50, kTextDim)->text = "Loading...";
    Text* percent = Value(At("Percent", &root->transform(), {0.5f, 0.5f}, {0, -80}, {500, 140}), 96, kAccent);
    // The text goes in as a Ref for the script to update. Nothing here deactivates the root, so
    // the screen is visible once built.
    root->AddComponent<ScreenFrameworkLoading>()->m_precrentsLoading = Ref<Text>(percent);
}

}  // namespace Sources
