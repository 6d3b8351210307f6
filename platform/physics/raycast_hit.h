#pragma once
// What a ray met in the physics scene.

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// The pointers stay valid until the collider's object is destroyed (the end of a frame at the earliest).
struct RaycastHit {
    glm::vec3 point{0.0f};
    /// Outward surface normal where the ray entered.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The attached body's transform when there is one, else the collider's own.
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace platform
