/*
 * Keeps one shape in CollisionWorld2D in step with a component, from first enable to destruction.
 * PoseOf flattens the transform to the x-y plane, and Sync re-poses the shape only when the
 * transform's pose version differs from the one last written. ShapeChanged spoils that stored
 * version to force a new pose.
 */
#include "platform/physics/collider_2d.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/app/debug.h"
#include "platform/physics/collision_world_2d.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

Collider2D::Pose PoseOf(const Transform& t, const glm::vec2& offset) {
    const glm::vec3 c = t.TransformPoint(glm::vec3(offset, 0.0f));
    const glm::vec3 s = t.lossyScale();
    // The turn is read from where the rotated x axis points in the plane: (0, 1, 0) gives atan2(1,
    // 0), which is 90 degrees.
    const glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
    return {glm::vec2(c), glm::vec2(s), glm::degrees(std::atan2(x.y, x.x))};
}

}  // namespace

Collider2D::~Collider2D() {
    if (!Owns()) return;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.world2D().Remove(_shape);
    scene.Untrack2D(*this);
}

bool Collider2D::Owns() const { return !_shape.IsNull() && _epoch == PhysicsScene::Get().epoch(); }

void Collider2D::OnEnable() {
    PhysicsScene& scene = PhysicsScene::Get();
    if (!Owns()) {
        _epoch = scene.epoch();
        Shape2DSettings settings;
        settings.layer = gameObject()->layer();
        settings.isTrigger = _isTrigger;
        settings.userId = reinterpret_cast<std::uintptr_t>(this);
        _shape = AddShape(scene.world2D(), PoseOf(*transform(), _offset), settings);
        if (_shape.IsNull()) return;
        // The shape was just added at this pose and layer, so the next Sync has nothing to write
        // unless either changes.
        _syncedVersion = transform()->poseVersion();
        _syncedLayer = settings.layer;
    } else {
        scene.world2D().SetEnabled(_shape, true);
        // Marks the pose stale, so the next Sync writes it whatever happened while the shape was
        // off.
        _syncedVersion = ~0ull;
    }
    scene.Track2D(*this);
}

void Collider2D::OnDisable() {
    if (!Owns()) return;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.world2D().SetEnabled(_shape, false);
    scene.Untrack2D(*this);
}

void Collider2D::OnDestroy() {
    if (!Owns()) return;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.world2D().Remove(_shape);
    scene.Untrack2D(*this);
    _shape = {};
}

void Collider2D::Sync() {
    CollisionWorld2D& world = PhysicsScene::Get().world2D();
    const int layer = gameObject()->layer();
    // Checked before the pose version, since the early return below would otherwise skip a layer
    // change on an object that has not moved.
    if (layer != _syncedLayer) {
        world.SetLayer(_shape, layer);
        _syncedLayer = layer;
    }
    const std::uint64_t v = transform()->poseVersion();
    if (v == _syncedVersion) return;
    _syncedVersion = v;
    PoseShape(world, _shape, PoseOf(*transform(), _offset));
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (Owns()) PhysicsScene::Get().world2D().SetTrigger(_shape, isTrigger);
}

void Collider2D::SetOffset(const glm::vec2& offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Debug::LogError("Collider2D: non-finite offset refused");
        return;
    }
    _offset = offset;
    ShapeChanged();
}

}  // namespace platform
