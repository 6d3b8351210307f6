#pragma once
// Axis-aligned bounds and the contact a ray makes with a shape.

#include <glm/vec3.hpp>
#include <glm/common.hpp>

namespace platform {

/// World-aligned box from min to max (inclusive).
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    /// True when the two boxes share at least a point.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

/// Where a ray meets a shape's surface: distance along the (unit) direction and the outward normal.
struct RayContact {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

}  // namespace platform
