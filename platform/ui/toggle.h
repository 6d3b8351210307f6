#pragma once
// An on/off switch: a click flips it while interactable; its checkmark graphic is shown only
// when on.

#include "platform/core/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    /// The checkmark; its canvasAlpha follows isOn.
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    /// Calls onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void UpdateGraphic();
    bool _isOn = true;
};

}  // namespace platform
