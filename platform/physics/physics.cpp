/*
 * Static entry points that turn scripts' ray queries into calls on the one PhysicsScene. A ray
 * query first syncs colliders to their transforms, then asks the collision world, which answers
 * with user ids rather than components. Where hit details are wanted, ToHit maps each id back to
 * its collider through the scene's entries. The settings calls go straight to the world and sync
 * nothing.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

// Returns false, leaving hit untouched, when the id no longer names a collider. Otherwise every
// field of hit is overwritten.
bool ToHit(const WorldRaycastHit& w, RaycastHit& hit) {
    Collider* c = PhysicsScene::Get().FromUserId(w.userId);
    if (c == nullptr) return false;
    hit.point = w.point;
    hit.normal = w.normal;
    hit.distance = w.distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    return true;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsScene& scene = PhysicsScene::Get();
    // Must precede the world query: the world tests its own copies of the shapes, which lag behind
    // moved transforms until a sync.
    scene.Sync();
    WorldRaycastHit w;
    if (!scene.world().Raycast(origin, direction, w, maxDistance, layerMask, triggers)) return false;
    return ToHit(w, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    // No id is resolved here, so this answers from the shapes alone.
    return scene.world().RaycastAny(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    std::vector<WorldRaycastHit> found;
    scene.world().RaycastAll(origin, direction, found, maxDistance, layerMask, triggers);
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const WorldRaycastHit& w : found) {
        RaycastHit hit;
        // A hit whose collider is gone is dropped and the rest keep the world's order, so the
        // result can be shorter than found.
        if (ToHit(w, hit)) hits.push_back(hit);
    }
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::queriesHitTriggers() { return PhysicsScene::Get().world().queriesHitTriggers; }
// The flag lives in the collision world, which PhysicsScene::Reset replaces, so a value set here
// lasts only until then.
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsScene::Get().world().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsScene::Get().world().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsScene::Get().world().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() { PhysicsScene::Get().Sync(); }

}  // namespace platform
