#pragma once
// Put beside a button: plays a named sound when it is clicked or pressed.

#include <cstdint>
#include <string>

#include "platform/scene/script.h"
#include "platform/ui/event_handlers.h"

namespace Quorvel::Sounds {

class SoundButton : public platform::Script, public platform::IPointerClickHandler, public platform::IPointerDownHandler {
public:
    enum class EventType : std::int32_t { None = 0, Click = 1, Down = 2 };

    /// The sound entry's name.
    std::string sound;
    EventType _event = EventType::Click;

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    /// Plays `sound` through the sound service.
    void OnPlay();
};

}  // namespace Quorvel::Sounds
