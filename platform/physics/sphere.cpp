/*
 * Tests a point or another sphere by comparing squared distances, which avoids a square root and
 * lets exact contact count as a hit.
 */
#include "platform/physics/sphere.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

bool Sphere::Contains(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    return glm::dot(d, d) <= radius * radius;
}

bool Sphere::Overlaps(const Sphere& other) const {
    const glm::vec3 d = other.center - center;
    const float r = radius + other.radius;
    return glm::dot(d, d) <= r * r;
}

}  // namespace platform
