/*
 * Keeps enabled lights in a shared registry, from which the first serves as the main light, and
 * holds one ambient colour for the whole scene.
 */
#include "platform/render/light.h"

#include "platform/render/enabled_components.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

const glm::vec3 kDefaultAmbient{0.32f, 0.34f, 0.40f};

// Handing out a reference lets the getter, setter and reset share one static value, initialised on
// first use.
glm::vec3& Ambient() {
    static glm::vec3 ambient = kDefaultAmbient;
    return ambient;
}

}  // namespace

glm::vec3 Light::direction() const { return transform()->forward(); }

Light* Light::main() {
    const auto& lights = EnabledComponents<Light>::Get();
    return lights.empty() ? nullptr : lights.front();
}

glm::vec3 Light::ambient() { return Ambient(); }
void Light::SetAmbient(const glm::vec3& color) { Ambient() = color; }
void Light::ResetAmbient() { Ambient() = kDefaultAmbient; }

void Light::OnEnable() { EnabledComponents<Light>::Add(this); }
void Light::OnDisable() { EnabledComponents<Light>::Remove(this); }

}  // namespace platform
