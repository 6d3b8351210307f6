/*
 * Assembles a health bar from code: a world-space canvas holding a dark track, with a coloured
 * fill inset in it. The slider on the track drives the fill's rectangle, UIHealthBar on the root
 * gets the slider and the canvas group, and HealthBarLook gets the bar, canvas and fill image it
 * recolours and scales. Get hands out one shared Prefab that wraps Build.
 */
#include "game/scene/health_bar_prefab.h"

#include "game/hud_model/ui_health_bar.h"
#include "game/scene/health_bar_look.h"
#include "game/scene/ui_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace Sources::HealthBarPrefab {
namespace {

using namespace platform;

// World units: wide enough to read over a little robot at the far end of the field.
constexpr glm::vec2 kSize{1.1f, 0.16f};
// Rim of track left visible on each side of the fill: the fill area is 1.1 - 0.07 = 1.03 wide and
// 0.16 - 0.07 = 0.09 high.
constexpr float kBorder = 0.035f;

void Build(GameObject& root) {
    GameObject* canvasObj = GameObject::Create<RectTransform>("Canvas");
    canvasObj->transform().SetParent(&root.transform(), false);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    static_cast<RectTransform&>(canvasObj->transform()).SetSizeDelta(kSize);
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;

    GameObject* track = UiKit::Fill("Track", &canvasObj->transform());
    UiKit::Panel(track, {0.08f, 0.09f, 0.13f, 0.85f}, kSize.y * 0.5f)->raycastTarget = false;
    GameObject* area = UiKit::Element("FillArea", &track->transform(), {0, 0}, {1, 1}, {0, 0}, {-2 * kBorder, -2 * kBorder});
    GameObject* fill = UiKit::Fill("Fill", &area->transform());
    // The radius is half the inset height, 0.045, so the fill's ends stay round like the track's.
    Image* fillImage = UiKit::Panel(fill, {0.38f, 0.88f, 0.36f, 1}, (kSize.y - 2 * kBorder) * 0.5f);
    fillImage->raycastTarget = false;
    auto* slider = track->AddComponent<Slider>();
    slider->transition = Selectable::Transition::None;
    slider->SetInteractable(false);  // shows a value; never takes a press over the field
    // The cast is unchecked: it relies on UiKit::Fill giving its object a RectTransform.
    slider->fillRect = Ref<RectTransform>(static_cast<RectTransform*>(&fill->transform()));

    auto* bar = root.AddComponent<UIHealthBar>();
    bar->_healthBarSlider = Ref<Slider>(slider);
    bar->_uiGroup = Ref<CanvasGroup>(group);
    auto* look = root.AddComponent<HealthBarLook>();
    look->m_bar = Ref<UIHealthBar>(bar);
    look->m_canvas = Ref<Transform>(&canvasObj->transform());
    look->m_fill = Ref<Image>(fillImage);
}

}  // namespace

std::shared_ptr<Prefab> Get() {
    static const std::shared_ptr<Prefab> prefab = std::make_shared<Prefab>("HealthBar", &Build);
    return prefab;
}

}  // namespace Sources::HealthBarPrefab
