/*
 * Ties a component's life to one shape in the scene's CollisionWorld. The first enable adds the
 * shape, disabling only switches it off, enabling again reuses it, and destruction removes it.
 * Sync carries pose, layer and body over to the shape without checking Owns itself, so its callers
 * must. The readers bounds and attachedRigidbody run the scene's Sync before they look at the
 * shape.
 */
#include "platform/physics/collider.h"

#include "platform/physics/collision_world.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace platform {

Collider::~Collider() {
    // Normally OnDestroy has handed the shape over already; this covers a collider freed without it.
    if (!Owns()) return;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.world().Remove(_shape);
    scene.Forget(*this);
}

// A handle counts only under the epoch it was made in; after the scene's epoch changes, OnEnable
// adds a new shape rather than touching the old handle.
bool Collider::Owns() const { return !_shape.IsNull() && _epoch == PhysicsScene::Get().epoch(); }

void Collider::OnEnable() {
    PhysicsScene& scene = PhysicsScene::Get();
    if (!Owns()) {
        _epoch = scene.epoch();
        _userId = scene.Register(*this);
        ShapeSettings settings;
        settings.layer = gameObject()->layer();
        settings.isTrigger = _isTrigger;
        settings.userId = _userId;
        _body = scene.BodyAbove(*transform());
        _bodyVersion = scene.bodyVersion();
        settings.body = _body ? _body->creationIndex() : 0;
        const Transform& t = *transform();
        _shape = AddShape(scene.world(), t.localToWorldMatrix(), t.rotation(), t.lossyScale(), settings);
        if (_shape.IsNull()) {
            scene.Forget(*this);
            return;
        }
    } else {
        scene.world().SetEnabled(_shape, true);
        // The transform, layer or parent may have changed while the shape was off.
        Sync();
    }
    scene.Track(*this);
}

void Collider::OnDisable() {
    if (!Owns()) return;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.world().SetEnabled(_shape, false);
    scene.Untrack(*this);
}

void Collider::OnDestroy() {
    if (!Owns()) return;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.world().Remove(_shape);
    scene.Depart(*this);
    // The empty handle makes Owns false, so the destructor does not remove the shape again.
    _shape = {};
}

void Collider::Sync() {
    PhysicsScene& scene = PhysicsScene::Get();
    CollisionWorld& world = scene.world();
    const Transform& t = *transform();
    PoseShape(world, _shape, t.localToWorldMatrix(), t.rotation(), t.lossyScale());
    const int layer = gameObject()->layer();
    if (world.Settings(_shape).layer != layer) world.SetLayer(_shape, layer);
    // Reparenting moves the pose too, so a moved collider looks for its body again.
    if (Rigidbody* body = scene.BodyAbove(t); body != _body || _bodyVersion != scene.bodyVersion()) {
        // Pointer and version are stored together: the same pointer under a newer version still
        // has its index written again, and 0 stands for no body.
        _body = body;
        _bodyVersion = scene.bodyVersion();
        world.SetBody(_shape, body ? body->creationIndex() : 0);
    }
}

void Collider::ShapeChanged() {
    // An inactive collider can wait, since OnEnable syncs it.
    if (Owns() && isActiveAndEnabled()) Sync();
}

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (Owns()) PhysicsScene::Get().world().SetTrigger(_shape, isTrigger);
}

Aabb Collider::bounds() const {
    if (!Owns() || !isActiveAndEnabled()) return {};
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    const CollisionWorld& world = scene.world();
    if (world.Kind(_shape) == ShapeKind::Box) return world.BoxOf(_shape).Bounds();
    return world.SphereOf(_shape).Bounds();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (Owns() && isActiveAndEnabled()) {
        PhysicsScene::Get().Sync();
        return _body;
    }
    return transform() ? PhysicsScene::Get().BodyAbove(*transform()) : nullptr;
}

}  // namespace platform
