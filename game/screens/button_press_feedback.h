#pragma once
// A button that presses in under the finger and springs back when let go, on real time so it
// answers while the game is paused.

#include "platform/scene/script.h"
#include "platform/ui/event_handlers.h"

namespace Sources {

class ButtonPressFeedback : public platform::Script,
                            public platform::IPointerDownHandler,
                            public platform::IPointerUpHandler {
public:
    /// Scale while pressed.
    float pressedScale = 0.92f;
    /// Seconds to reach a new target scale.
    float response = 0.08f;

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _scale = 1.0f;
    float _velocity = 0.0f;
    bool _pressed = false;
};

}  // namespace Sources
