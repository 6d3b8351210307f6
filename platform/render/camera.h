#pragma once
// The eye of the scene: where it looks from, its projection, and the conversions between the
// screen (pixels, origin at the bottom-left) and the world.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/rect.h"
#include "platform/core/ray.h"
#include "platform/scene/component.h"

namespace platform {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float depth = 0;                // cameras draw in increasing depth
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool clearColor = true;
    /// The part of the screen drawn into, in 0..1 of the screen.
    Rect rect{0, 0, 1, 1};

    /// The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    /// Cameras enabled on active objects, in the order they became so.
    static const std::vector<Camera*>& allCameras();

    /// Width over height of the camera's part of the screen.
    float aspect() const;
    Rect pixelRect() const;
    /// World to eye space (eye looks down -Z, as OpenGL expects).
    glm::mat4 worldToCameraMatrix() const;
    /// Eye space to clip space (OpenGL conventions, depth -1..1).
    glm::mat4 projectionMatrix() const;

    /// A ray from the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    /// The world point `screenPoint.z` units in front of the camera under the screen point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    /// Pixels from the bottom-left, and z = distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
