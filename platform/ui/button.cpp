/*
 * Filters pointer clicks before they reach the listeners of onClick.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
