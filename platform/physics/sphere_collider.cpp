/*
 * Hands a local sphere to the collision world, with its centre taken through the object's full
 * matrix and its radius through the scale alone. AddShape creates the shape and PoseShape moves
 * it; both must use the same formula, or a shape would change size when first posed. The setters
 * store a valid value before calling ShapeChanged.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/app/debug.h"
#include "platform/physics/collision_world.h"

namespace platform {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Absolute values keep a mirrored object's radius positive: scale (1, -3, 2) gives 3, so a radius
// of 0.5 becomes 1.5.
float LargestAxis(const glm::vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

}  // namespace

void SphereCollider::SetCenter(const glm::vec3& center) {
    if (!Finite(center)) {
        Debug::LogError("SphereCollider: non-finite center refused");
        return;
    }
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Debug::LogError("SphereCollider: non-finite radius refused");
        return;
    }
    _radius = std::abs(radius);
    ShapeChanged();
}

ShapeHandle SphereCollider::AddShape(CollisionWorld& world, const glm::mat4& m, const glm::quat&,
                                     const glm::vec3& scale, const ShapeSettings& settings) const {
    return world.AddSphere(glm::vec3(m * glm::vec4(_center, 1.0f)), _radius * LargestAxis(scale), settings);
}

void SphereCollider::PoseShape(CollisionWorld& world, ShapeHandle shape, const glm::mat4& m, const glm::quat&,
                               const glm::vec3& scale) const {
    world.SetSphere(shape, glm::vec3(m * glm::vec4(_center, 1.0f)), _radius * LargestAxis(scale));
}

}  // namespace platform
