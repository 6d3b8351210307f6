#pragma once
// A 2D circle; its radius is scaled by the larger of the object's x and y scale.

#include "platform/physics/collider_2d.h"

namespace platform {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return _radius; }
    /// A negative radius is taken by its size; a non-finite one is logged and refused.
    void SetRadius(float radius);

protected:
    ShapeHandle AddShape(CollisionWorld2D& world, const Pose& pose, const Shape2DSettings& settings) const override;
    void PoseShape(CollisionWorld2D& world, ShapeHandle shape, const Pose& pose) const override;

private:
    float _radius = 0.5f;
};

}  // namespace platform
