#pragma once
// A sphere volume: centre in local space, radius scaled by the largest axis of the lossy scale.

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    glm::vec3 center() const { return _center; }
    /// Local offset of the centre. Non-finite values are logged and refused.
    void SetCenter(const glm::vec3& center);
    float radius() const { return _radius; }
    /// A negative radius is taken by its size; a non-finite one is refused.
    void SetRadius(float radius);

protected:
    ShapeHandle AddShape(CollisionWorld& world, const glm::mat4& localToWorld, const glm::quat& rotation,
                         const glm::vec3& lossyScale, const ShapeSettings& settings) const override;
    void PoseShape(CollisionWorld& world, ShapeHandle shape, const glm::mat4& localToWorld, const glm::quat& rotation,
                   const glm::vec3& lossyScale) const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace platform
