#pragma once
// A flat volume in the x-y plane for 2D point tests: the object's position, z rotation and lossy
// scale place it; BoxCollider2D and CircleCollider2D give the shape.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/physics/shape_handle.h"
#include "platform/scene/component.h"

namespace platform {

class CollisionWorld2D;
class PhysicsScene;
struct Shape2DSettings;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    glm::vec2 offset() const { return _offset; }
    /// Local offset of the shape from the object's origin. Non-finite values are logged and refused.
    void SetOffset(const glm::vec2& offset);

    /// Where the object places the shape: world centre, lossy x-y scale, turn about z.
    struct Pose {
        glm::vec2 center;
        glm::vec2 scale;
        float angleDegrees;
    };

protected:
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    virtual ShapeHandle AddShape(CollisionWorld2D& world, const Pose& pose, const Shape2DSettings& settings) const = 0;
    virtual void PoseShape(CollisionWorld2D& world, ShapeHandle shape, const Pose& pose) const = 0;
    /// Subclasses call this after a change of size; the next query re-poses the shape.
    void ShapeChanged() { _syncedVersion = ~0ull; }

private:
    friend class PhysicsScene;
    void Sync();
    bool Owns() const;

    ShapeHandle _shape;
    std::uint32_t _epoch = 0;
    std::uint32_t _trackIndex = ~0u;
    std::uint64_t _syncedVersion = ~0ull;
    int _syncedLayer = -1;
    glm::vec2 _offset{0.0f};
    bool _isTrigger = false;
};

}  // namespace platform
