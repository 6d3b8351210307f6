#include "framework/ui/game_module_ui.h"
#include "game/scene/ads_consent_content.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/screen_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/ui_game_effects.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Sources {

void BuildScreenContent() {
    platform::GameObject::Create("UIGameEffects")->AddComponent<UIGameEffects>();
    BuildScreenLayouts();
}

void BuildScreenLayouts() {
    using namespace platform;
    GameObject* canvasObj = GameObject::Create<RectTransform>("UI");
    canvasObj->AddComponent<Canvas>()->sortingOrder = 10;  // over the field's aiming layer
    // Portrait reference; halfway between width and height so a landscape window keeps it readable.
    canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* ui = canvasObj->AddComponent<Quorvel::UI::GameModuleUI>();  // before the screens: they take its clips
    Transform* canvas = &canvasObj->transform();

    BuildAdsConsentWindow(canvas);

    // Last child: drawn over everything, it swallows presses while a transition runs.
    GameObject* blocker = UiKit::Fill("Blocker", canvas);
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    blocker->SetActive(false);
    ui->BlockObject = Ref<GameObject>(blocker);
}

}  // namespace Sources
