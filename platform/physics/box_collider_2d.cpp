/*
 * Sizes a 2D box for CollisionWorld2D: the pose arrives ready from Collider2D, and both overrides
 * only scale the edges, so they must agree.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include <glm/common.hpp>

#include "platform/app/debug.h"
#include "platform/physics/collision_world_2d.h"

namespace platform {

void BoxCollider2D::SetSize(const glm::vec2& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        Debug::LogError("BoxCollider2D: non-finite size refused");
        return;
    }
    _size = glm::abs(size);
    ShapeChanged();
}

ShapeHandle BoxCollider2D::AddShape(CollisionWorld2D& world, const Pose& pose, const Shape2DSettings& settings) const {
    // Full edges go in, not halves as for the 3D box: size 2 under scale -1.5 gives 3.
    return world.AddBox(pose.center, glm::abs(_size * pose.scale), pose.angleDegrees, settings);
}

void BoxCollider2D::PoseShape(CollisionWorld2D& world, ShapeHandle shape, const Pose& pose) const {
    world.SetBox(shape, pose.center, glm::abs(_size * pose.scale), pose.angleDegrees);
}

}  // namespace platform
