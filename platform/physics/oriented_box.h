#pragma once
// A box in world space with its own orientation, and its analytic tests.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/aabb.h"
#include "platform/physics/sphere.h"

namespace platform {

struct OrientedBox {
    glm::vec3 center{0.0f};
    /// Columns are the box's local x, y and z axes in world space (orthonormal).
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.5f};

    /// The box posed by a rotation (normalised here) with non-negative half extents.
    static OrientedBox FromPose(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);

    Aabb Bounds() const;
    /// True when the point is inside or on the surface.
    bool Contains(const glm::vec3& point) const;
    /// First surface point along a unit direction within maxDistance. A ray that starts inside
    /// the box does not hit it.
    bool Raycast(const glm::vec3& origin, const glm::vec3& unitDir, float maxDistance, RayContact& out) const;
    /// True when the boxes touch or intersect (separating axis test over all 15 axes).
    bool Overlaps(const OrientedBox& other) const;
    /// True when the sphere touches or intersects the box.
    bool Overlaps(const Sphere& sphere) const;
    /// The point of the box nearest to p (p itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
};

}  // namespace platform
