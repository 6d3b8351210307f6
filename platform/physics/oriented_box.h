#pragma once
// A box in world space with its own orientation, and its analytic tests.

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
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

// Inline: rays test many boxes, and the call would cost as much as the test.
inline bool OrientedBox::Raycast(const glm::vec3& origin, const glm::vec3& unitDir, float maxDistance,
                          RayContact& out) const {
    const glm::vec3 d = origin - center;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, axes[i]);
        const float v = glm::dot(unitDir, axes[i]);
        const float h = halfExtents[i];
        if (std::abs(v) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        const float inv = 1.0f / v;
        float t1 = (-h - o) * inv;
        float t2 = (h - o) * inv;
        // Entering through the face the direction points against.
        const float sign = v > 0.0f ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0.0f) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    out.distance = tNear;
    out.normal = axes[nearAxis] * nearSign;
    return true;
}

}  // namespace platform
