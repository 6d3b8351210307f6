/*
 * Moves a body by writing its pose straight to the object's transform, so the class itself stores
 * no position or rotation, only velocities and flags. The setters turn away bad input and leave
 * the previous value in force. Enabling and disabling add the body to the PhysicsScene and take it
 * out, and Integrate turns the stored velocities into a new pose.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/app/debug.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

glm::vec3 Rigidbody::position() const { return transform()->position(); }
glm::quat Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::SetPosition(const glm::vec3& position) { MovePosition(position); }
void Rigidbody::SetRotation(const glm::quat& rotation) { MoveRotation(rotation); }

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!Finite(position)) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name() + "': non-finite position refused");
        return;
    }
    transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    // Normalizing divides by the length, so a near-zero quaternion is refused; other lengths are
    // accepted and scaled to 1.
    if (!Finite(rotation) || glm::length(rotation) < 1e-6f) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name() + "': invalid rotation refused");
        return;
    }
    transform()->SetRotation(glm::normalize(rotation));
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name() + "': non-finite velocity refused");
        return;
    }
    _velocity = velocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!Finite(angularVelocity)) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name() + "': non-finite angular velocity refused");
        return;
    }
    _angularVelocity = angularVelocity;
}

void Rigidbody::OnEnable() { PhysicsScene::Get().AddBody(*this); }
void Rigidbody::OnDisable() { PhysicsScene::Get().RemoveBody(*this); }

void Rigidbody::Integrate(float dt) {
    if (_isKinematic) return;
    Transform& t = *transform();
    // A body at rest skips the write, so its transform is left untouched.
    if (_velocity != glm::vec3(0.0f)) t.SetPosition(t.position() + _velocity * dt);
    const float speed = glm::length(_angularVelocity);
    // angleAxis needs a unit axis, hence the division, which the speed test keeps from being by
    // zero. Multiplying on the left turns about world axes, and normalizing stops rounding errors
    // from piling up over many steps. At 2 radians per second, a step of 0.02 s turns by 0.04.
    if (speed > 0.0f) t.SetRotation(glm::normalize(glm::angleAxis(speed * dt, _angularVelocity / speed) * t.rotation()));
}

}  // namespace platform
