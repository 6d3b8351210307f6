#include "platform/physics/sphere.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

bool Sphere::Contains(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    return glm::dot(d, d) <= radius * radius;
}

bool Sphere::Raycast(const glm::vec3& origin, const glm::vec3& unitDir, float maxDistance, RayContact& out) const {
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

bool Sphere::Overlaps(const Sphere& other) const {
    const glm::vec3 d = other.center - center;
    const float r = radius + other.radius;
    return glm::dot(d, d) <= r * r;
}

}  // namespace platform
