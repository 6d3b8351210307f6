#pragma once
// Screen points against UI rectangles. A null camera means a screen-space overlay canvas,
// whose world units are pixels; otherwise the point is cast as a ray from that camera.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/ray.h"

namespace platform {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    /// Where the screen point meets the rectangle's plane, in world space; false when the ray
    /// runs parallel to it or the plane is behind the camera. `distance` (if given) is along the ray.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, glm::vec2 screenPoint, const Camera* camera,
                                                   glm::vec3& world, float* distance = nullptr);
    /// The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, glm::vec2 screenPoint, const Camera* camera,
                                                   glm::vec2& local);
    /// True when the screen point falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rt, glm::vec2 screenPoint, const Camera* camera,
                                             float* distance = nullptr);
    /// The same test for a ray already cast from a camera (null: an overlay, at `screenPoint`);
    /// hit-testing many elements casts the ray once.
    static bool RectangleContainsRay(const RectTransform& rt, glm::vec2 screenPoint, const Ray* ray,
                                     float* distance = nullptr);
};

}  // namespace platform
