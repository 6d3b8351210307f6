#pragma once
// A pressable widget: a left click on it, while interactable, calls onClick.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    /// Calls onClick when the button is interactable and the click is the left button's.
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace platform
