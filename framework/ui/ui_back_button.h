#pragma once
// Put on any clickable UI element: a click goes back one screen through the UI service (open
// windows stay open). It obeys its screen's input switch, so it is dead while that animates.

#include "platform/scene/script.h"
#include "platform/ui/event_handlers.h"

namespace Quorvel::UI {

class UIBackButton : public platform::Script, public platform::IPointerClickHandler {
public:
    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace Quorvel::UI
