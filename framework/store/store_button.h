#pragma once
// Turns a click on a UI element into a purchase or a restore; a non-interactable button or
// toggle on the same element holds it back.

#include <string>

#include "platform/scene/script.h"
#include "platform/ui/event_handlers.h"

namespace Quorvel::Store {

enum class StoreButtonType { Purchase = 0, Restore = 1 };

class StoreButton : public platform::Script, public platform::IPointerClickHandler {
public:
    StoreButtonType ButtonType = StoreButtonType::Purchase;
    /// A catalogue product name.
    std::string Product;

    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace Quorvel::Store
