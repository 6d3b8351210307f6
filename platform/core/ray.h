#pragma once
// A half-line: an origin and a unit direction.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};

    Ray() = default;
    /// The direction is normalised; a zero direction becomes +Z.
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
        const float len = glm::length(d);
        direction = len > 0 ? d / len : glm::vec3(0, 0, 1);
    }
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
