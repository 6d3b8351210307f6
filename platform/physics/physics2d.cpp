/*
 * Finds the 2D colliders under a point. Both queries sync the tracked 2D colliders first, then get
 * shape handles from the 2D world and turn each handle's user id back into a collider pointer. The
 * trigger flag is kept on that world.
 */
#include "platform/physics/physics2d.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_scene.h"

namespace platform {
namespace {

// Here the id is the collider's address itself, unlike the indexed ids of the 3D scene. There is
// no generation to check, so a shape must leave the world before its collider is freed.
Collider2D* FromId(std::uint64_t id) { return reinterpret_cast<Collider2D*>(static_cast<std::uintptr_t>(id)); }

}  // namespace

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync2D();
    const ShapeHandle h = scene.world2D().OverlapPoint(point, layerMask);
    // The null handle has to be caught before its user id is asked for.
    return h.IsNull() ? nullptr : FromId(scene.world2D().UserId(h));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point, int layerMask) {
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync2D();
    std::vector<ShapeHandle> handles;
    scene.world2D().OverlapPointAll(point, handles, layerMask);
    std::vector<Collider2D*> out;
    out.reserve(handles.size());
    for (ShapeHandle h : handles) out.push_back(FromId(scene.world2D().UserId(h)));
    return out;
}

bool Physics2D::queriesHitTriggers() { return PhysicsScene::Get().world2D().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsScene::Get().world2D().queriesHitTriggers = hit; }

}  // namespace platform
