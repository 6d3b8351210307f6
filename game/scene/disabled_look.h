#pragma once
// A control switched off reads as off: its whole group (track, fill and handle) fades while
// the selectable on the same object is not interactable, and comes back when it is again.

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class CanvasGroup;
class Selectable;
}  // namespace platform

namespace Sources {

class DisabledLook : public platform::Script {
public:
    platform::Ref<platform::Selectable> m_selectable;
    platform::Ref<platform::CanvasGroup> m_group;
    float m_disabledAlpha = 0.35f;

protected:
    void LateUpdate() override;
};

}  // namespace Sources
