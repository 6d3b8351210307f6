#pragma once
// A box volume: centre and size in the object's local space, scaled by its lossy scale.

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    glm::vec3 center() const { return _center; }
    /// Local offset of the box from the object's origin. Non-finite values are logged and refused.
    void SetCenter(const glm::vec3& center);
    glm::vec3 size() const { return _size; }
    /// Full edge lengths; negative ones are taken by their size. Non-finite values are refused.
    void SetSize(const glm::vec3& size);

protected:
    ShapeHandle AddShape(CollisionWorld& world, const glm::mat4& localToWorld, const glm::quat& rotation,
                         const glm::vec3& lossyScale, const ShapeSettings& settings) const override;
    void PoseShape(CollisionWorld& world, ShapeHandle shape, const glm::mat4& localToWorld, const glm::quat& rotation,
                   const glm::vec3& lossyScale) const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace platform
