/*
 * Reduces pointer events, the interactable flag and the canvas groups above to one selection
 * state, and writes that state's tint to the target graphic. The pointer handlers only set flags
 * and then call UpdateTint, which works the state out afresh. Enabled selectables are also listed,
 * so UpdateAllTints can pick up changes that reach no handler here.
 */
#include "platform/ui/selectable.h"

#include "platform/core/live_list.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

LiveList<Selectable>& EnabledSelectables() {
    static LiveList<Selectable> selectables;
    return selectables;
}

}  // namespace

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject(), _groupsAbove);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a pointer that is both down and inside gives Pressed, and
    // Disabled hides both. The flags are kept meanwhile, so the state can return to Highlighted
    // once interaction is allowed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

glm::vec4 Selectable::currentTintColor() const {
    if (transition == Transition::None) return glm::vec4(1.0f);
    glm::vec4 c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too: the default disabled alpha of 0.5 becomes 1.0 with a
    // multiplier of 2.
    return c * colors.colorMultiplier;
}

void Selectable::UpdateTint() {
    if (Graphic* g = targetGraphic.get()) g->tintColor = currentTintColor();
}

void Selectable::UpdateAllTints() {
    EnabledSelectables().ForEach([](Selectable& s) { s.UpdateTint(); });
}

void Selectable::ForgetAll() { EnabledSelectables().Clear(); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateTint();
}

void Selectable::Awake() {
    // A target assigned before Awake is kept.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EnabledSelectables().Add(this);
    UpdateTint();
}

void Selectable::OnDisable() {
    EnabledSelectables().Remove(this);
    // Forgets press and hover, so enabling it again does not bring back a stale Pressed or
    // Highlighted state.
    _pointerDown = _pointerInside = false;
    UpdateTint();
}

}  // namespace platform
