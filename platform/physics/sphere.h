#pragma once
// A sphere in world space and its analytic tests.

#include <glm/vec3.hpp>

#include "platform/physics/aabb.h"

namespace platform {

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    Aabb Bounds() const { return {center - glm::vec3(radius), center + glm::vec3(radius)}; }
    /// True when the point is inside or on the surface.
    bool Contains(const glm::vec3& point) const;
    /// First surface point along a unit direction within maxDistance. A ray that starts inside
    /// the sphere does not hit it (it can only leave).
    bool Raycast(const glm::vec3& origin, const glm::vec3& unitDir, float maxDistance, RayContact& out) const;
    /// True when the spheres touch or intersect.
    bool Overlaps(const Sphere& other) const;
};

}  // namespace platform
