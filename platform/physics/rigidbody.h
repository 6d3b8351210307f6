#pragma once
// A body moved by position: its colliders (on its object and children without a body of their
// own) form one body, whose own shapes never overlap each other. No forces, no gravity: velocity
// and angular velocity are integrated once per physics step unless the body is kinematic.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

class PhysicsScene;

class Rigidbody final : public Component {
public:
    /// The object's world position and rotation.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    /// Places the body at once, so rays and the next step see it there. Non-finite values are refused.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    /// World units per second, applied at each physics step.
    glm::vec3 velocity() const { return _velocity; }
    /// Non-finite values are logged and refused.
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about a world axis (the vector's direction), applied at each physics step.
    glm::vec3 angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// A kinematic body is moved only by its transform and MovePosition; its velocities are kept but not applied.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic) { _isKinematic = isKinematic; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsScene;
    /// One physics step of dt seconds.
    void Integrate(float dt);

    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    bool _isKinematic = false;
    bool _registered = false;
};

}  // namespace platform
