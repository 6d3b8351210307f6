#pragma once
// A world-space bar over a robot, the barricade or the home. It stays invisible until its owner
// is first hurt, follows the owner every frame and switches off (back to its pool) a second
// after the owner dies, or at once when the owner leaves the field.

#include <glm/vec3.hpp>

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Slider;
class Transform;
}  // namespace platform

namespace Sources {

class IDamageReceiver;

class UIHealthBar : public platform::Script {
public:
    // Set in the scene.
    platform::Ref<platform::Slider> _healthBarSlider;
    /// Taken from the bar's object when created if not set.
    platform::Ref<platform::CanvasGroup> _uiGroup;
    platform::Ref<platform::Transform> _cachedTranform;
    glm::vec3 _offsetPos{0.0f};

    /// Follows `damageReceiver` (none: keeps the last owner), slider at `initialValue` of
    /// `maxValue`, invisible until the owner's first health change.
    void SetParametersHealthBar(IDamageReceiver* damageReceiver, glm::vec3 offsetPos, float initialValue, float maxValue);
    void ShowHealthBar(bool enable);
    /// Visible, showing the owner's current hit points.
    void UpdateHealthBarValue();
    void SetValueHealth(float value);
    /// Off one second of game time from now; at once when already off.
    void DisableHealthBar();
    void OnDisableHealtBar();
    void OnRemoveHealthBar();

    platform::Slider* HealthBarSlider() const;
    /// The owner followed now, or null (none set, or its object is gone).
    IDamageReceiver* Owner() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    platform::Task DisableLater();

    IDamageReceiver* _IDamageReceiver = nullptr;
    // The owner's object: the receiver is only touched while it lives.
    platform::Ref<platform::GameObject> _ownerObject;
    platform::Coroutine _disableTask;
};

}  // namespace Sources
