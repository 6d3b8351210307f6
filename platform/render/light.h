#pragma once
// The scene's light: one directional light along its object's forward axis, plus the ambient
// light of the whole scene.

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

class Light : public Behaviour {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;

    /// The direction the light travels (its object's forward).
    glm::vec3 direction() const;
    /// The first enabled light on an active object; null when none (the scene gets ambient only).
    static Light* main();

    /// Light that reaches every surface from all sides.
    static glm::vec3 ambient();
    static void SetAmbient(const glm::vec3& color);
    /// The ambient a fresh engine starts with.
    static void ResetAmbient();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
