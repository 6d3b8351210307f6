#pragma once
// A sphere in world space and its analytic tests.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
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

inline bool Sphere::Raycast(const glm::vec3& origin, const glm::vec3& unitDir, float maxDistance, RayContact& out) const {
    const glm::vec3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f) return false;
    const float b = glm::dot(m, unitDir);
    if (b > 0.0f) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    out.distance = t;
    const glm::vec3 n = origin + unitDir * t - center;
    const float len = glm::length(n);
    out.normal = len > 0.0f ? n / len : -unitDir;
    return true;
}

}  // namespace platform
