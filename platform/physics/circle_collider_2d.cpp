/*
 * Stores a circle's radius and scales it by the larger absolute axis scale, so an uneven scale
 * never gives an ellipse; adding and re-posing use the same formula.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/app/debug.h"
#include "platform/physics/collision_world_2d.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Debug::LogError("CircleCollider2D: non-finite radius refused");
        return;
    }
    _radius = std::abs(radius);
    ShapeChanged();
}

ShapeHandle CircleCollider2D::AddShape(CollisionWorld2D& world, const Pose& pose,
                                       const Shape2DSettings& settings) const {
    // Radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5; the abs keeps a mirrored object's radius
    // positive.
    return world.AddCircle(pose.center, _radius * std::max(std::abs(pose.scale.x), std::abs(pose.scale.y)), settings);
}

void CircleCollider2D::PoseShape(CollisionWorld2D& world, ShapeHandle shape, const Pose& pose) const {
    world.SetCircle(shape, pose.center, _radius * std::max(std::abs(pose.scale.x), std::abs(pose.scale.y)));
}

}  // namespace platform
