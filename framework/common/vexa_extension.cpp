/*
 * Switches the object carrying a component on or off. A null component is warned about, while one
 * without an object is skipped silently in Apply.
 */
#include "framework/common/vexa_extension.h"

#include "platform/app/debug.h"
#include "platform/scene/game_object.h"

void VexaExtension::SetActive(const platform::Component* component, bool active) {
    if (component == nullptr) {
        platform::Debug::LogWarning("SetActive: no component to show or hide");
        return;
    }
    Apply(*component, active);
}

void VexaExtension::Apply(const platform::Component& component, bool active) {
    if (platform::GameObject* obj = component.gameObject()) obj->SetActive(active);
}
