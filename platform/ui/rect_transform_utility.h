#pragma once
// Screen points against UI rectangles. A null camera means a screen-space overlay canvas,
// whose world units are pixels; otherwise the point is cast as a ray from that camera.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
};

}  // namespace platform
