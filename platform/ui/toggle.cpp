/*
 * Holds an on/off state shown through the checkmark's alpha; a left click goes through SetIsOn,
 * which stores and redraws before notifying and does nothing when the state is already the
 * requested one.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace platform {

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->canvasAlpha = _isOn ? 1.0f : 0.0f;
}

}  // namespace platform
