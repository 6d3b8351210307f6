#pragma once
// A 2D box: full size in local units, turned with the object about z.

#include "platform/physics/collider_2d.h"

namespace platform {

class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size() const { return _size; }
    /// Negative edges are taken by their size; non-finite values are logged and refused.
    void SetSize(const glm::vec2& size);

protected:
    ShapeHandle AddShape(CollisionWorld2D& world, const Pose& pose, const Shape2DSettings& settings) const override;
    void PoseShape(CollisionWorld2D& world, ShapeHandle shape, const Pose& pose) const override;

private:
    glm::vec2 _size{1.0f};
};

}  // namespace platform
