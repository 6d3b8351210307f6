/*
 * Keeps a box's local centre and size and turns them into the world centre and half extents that
 * CollisionWorld takes. The setters refuse non-finite input before storing anything, then
 * ShapeChanged re-poses a live shape. AddShape and PoseShape must compute the same box, or a shape
 * would jump at its first sync.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include <glm/common.hpp>

#include "platform/app/debug.h"
#include "platform/physics/collision_world.h"

namespace platform {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void BoxCollider::SetCenter(const glm::vec3& center) {
    if (!Finite(center)) {
        Debug::LogError("BoxCollider: non-finite center refused");
        return;
    }
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!Finite(size)) {
        Debug::LogError("BoxCollider: non-finite size refused");
        return;
    }
    _size = glm::abs(size);
    ShapeChanged();
}

ShapeHandle BoxCollider::AddShape(CollisionWorld& world, const glm::mat4& m, const glm::quat& rotation,
                                  const glm::vec3& scale, const ShapeSettings& settings) const {
    // Local size 2 under scale -3 gives |-6| * 0.5 = 3 as the half extent.
    return world.AddBox(glm::vec3(m * glm::vec4(_center, 1.0f)), rotation, glm::abs(_size * scale) * 0.5f, settings);
}

void BoxCollider::PoseShape(CollisionWorld& world, ShapeHandle shape, const glm::mat4& m, const glm::quat& rotation,
                            const glm::vec3& scale) const {
    world.SetBox(shape, glm::vec3(m * glm::vec4(_center, 1.0f)), rotation, glm::abs(_size * scale) * 0.5f);
}

}  // namespace platform
