/*
 * Builds a world-space canvas with one text and a canvas group, and hands both to the ScorePopup
 * on the prefab's root; Get wraps that builder in a single Prefab.
 */
#include "game/scene/score_popup_prefab.h"

#include "game/hud_model/score_popup.h"
#include "game/scene/ui_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Sources::ScorePopupPrefab {
namespace {

using namespace platform;

// The canvas is laid out in hundredths of a world unit, so font sizes stay whole numbers.
constexpr float kUnit = 0.01f;

void Build(GameObject& root) {
    GameObject* canvasObj = GameObject::Create<RectTransform>("Canvas");
    canvasObj->transform().SetParent(&root.transform(), false);
    canvasObj->transform().SetLocalScale(glm::vec3(kUnit));
    canvasObj->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // At kUnit scale, 260 by 150 comes to 2.6 by 1.5 world units.
    static_cast<RectTransform&>(canvasObj->transform()).SetSizeDelta({260, 150});
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    // The number floats over the field, so it must not catch presses meant for what lies behind
    // it.
    group->blocksRaycasts = false;
    Text* text = UiKit::Value(UiKit::Fill("Amount", &canvasObj->transform()), 130, UiKit::kAccent);
    text->bestFit = false;

    auto* popup = root.AddComponent<ScorePopup>();
    popup->m_text = Ref<Text>(text);
    popup->m_group = Ref<CanvasGroup>(group);
}

}  // namespace

std::shared_ptr<Prefab> Get() {
    // Made on the first call, not at program start.
    static const std::shared_ptr<Prefab> prefab = std::make_shared<Prefab>("ScorePopup", &Build);
    return prefab;
}

}  // namespace Sources::ScorePopupPrefab
