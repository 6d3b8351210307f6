#pragma once
// A volume of the 3D physics scene on its object: solid or a trigger. Rays and the physics step
// see it where its transform is when they run; BoxCollider and SphereCollider give the shape.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/physics/aabb.h"
#include "platform/physics/shape_handle.h"
#include "platform/scene/component.h"

namespace platform {

class CollisionWorld;
class PhysicsScene;
class Rigidbody;
struct ShapeSettings;

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Exit) and takes part in no contact.
    bool isTrigger() const { return _isTrigger; }
    /// Seen by rays at once; overlaps change at the next physics step.
    void SetIsTrigger(bool isTrigger);
    /// World bounds as of now; empty (all zero) while the collider is not enabled and active.
    Aabb bounds() const;
    /// The body this collider is part of (on its object or the nearest ancestor); null when none.
    Rigidbody* attachedRigidbody() const;

protected:
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    /// Adds this collider's shape to the world at the transform's pose.
    virtual ShapeHandle AddShape(CollisionWorld& world, const glm::mat4& localToWorld, const glm::quat& rotation,
                                 const glm::vec3& lossyScale, const ShapeSettings& settings) const = 0;
    /// Writes the transform's pose (and the component's size) into an existing shape.
    virtual void PoseShape(CollisionWorld& world, ShapeHandle shape, const glm::mat4& localToWorld,
                           const glm::quat& rotation, const glm::vec3& lossyScale) const = 0;
    /// Subclasses call this after a change of centre or size, so queries see it at once.
    void ShapeChanged();

private:
    friend class PhysicsScene;
    void Sync();
    bool Owns() const;

    ShapeHandle _shape;
    std::uint64_t _userId = 0;
    std::uint32_t _epoch = 0;
    std::uint32_t _trackIndex = ~0u;
    std::uint64_t _bodyVersion = 0;
    Rigidbody* _body = nullptr;
    bool _isTrigger = false;
};

}  // namespace platform
