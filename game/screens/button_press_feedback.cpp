/*
 * Eases an object's x and y scale with a spring. The pointer handlers only set the pressed flag,
 * and Update pulls the scale toward the target that flag selects. Disabling resets flag, scale and
 * speed, so the object comes back at rest.
 */
#include "game/screens/button_press_feedback.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/selectable.h"

namespace Sources {

void ButtonPressFeedback::OnPointerDown(platform::PointerEventData&) {
    auto* selectable = GetComponent<platform::Selectable>();
    // Without a Selectable the object still reacts to a press.
    _pressed = selectable == nullptr || selectable->interactable();
}

void ButtonPressFeedback::OnPointerUp(platform::PointerEventData&) { _pressed = false; }

// A damped spring: quick in, with a small overshoot on the way back out.
void ButtonPressFeedback::Update() {
    const float dt = std::min(platform::Time::unscaledDeltaTime(), 1.0f / 30.0f);
    const float target = _pressed ? pressedScale : 1.0f;
    // A response of 0.08 gives stiffness 156.25 and damping 13.75, a damping ratio of 0.55; below
    // 1, hence the overshoot.
    const float stiffness = 1.0f / (response * response), damping = 1.1f / response;
    _velocity += ((target - _scale) * stiffness - _velocity * damping) * dt;
    _scale += _velocity * dt;
    transform()->SetLocalScale(glm::vec3(_scale, _scale, 1));
}

void ButtonPressFeedback::OnDisable() {
    _pressed = false;
    _scale = 1.0f;
    _velocity = 0.0f;
    transform()->SetLocalScale(glm::vec3(1));
}

}  // namespace Sources
