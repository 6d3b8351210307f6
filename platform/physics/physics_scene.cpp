/*
 * Keeps the collision worlds in step with the components and runs the physics step. Each collider
 * gets an entry whose index and generation form the user id carried by its shape, so world results
 * can be traced back to it. Tracked colliders are synced when their transform or the set of bodies
 * changed. A step integrates bodies, syncs, steps the world, delivers trigger events, and only
 * then frees the entries of departed colliders. Ids in events therefore still resolve while
 * callbacks run.
 */
#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <string>

#include "platform/app/debug.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/guarded.h"
#include "platform/scene/script.h"

namespace platform {
namespace {

// Generation in the high 32 bits, index in the low ones: index 3 with generation 2 gives
// 8589934595. Generations start at 1 and skip 0, so no id is ever 0.
std::uint64_t MakeId(std::uint32_t index, std::uint32_t generation) {
    return static_cast<std::uint64_t>(generation) << 32 | index;
}

}  // namespace

PhysicsScene& PhysicsScene::Get() {
    // Never destroyed: colliders may still let go of it while statics are torn down.
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

PhysicsScene::PhysicsScene() = default;

std::uint64_t PhysicsScene::Register(Collider& collider) {
    std::uint32_t index;
    if (!_freeEntries.empty()) {
        index = _freeEntries.back();
        _freeEntries.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    _entries[index].collider = &collider;
    return MakeId(index, _entries[index].generation);
}

Collider* PhysicsScene::FromUserId(std::uint64_t userId) const {
    const auto index = static_cast<std::uint32_t>(userId);
    const auto generation = static_cast<std::uint32_t>(userId >> 32);
    // A reused slot has a newer generation, so an id from its former owner yields null instead of
    // the new collider.
    if (index >= _entries.size() || _entries[index].generation != generation) return nullptr;
    return _entries[index].collider;
}

void PhysicsScene::Track(Collider& c) {
    if (c._trackIndex != ~0u) return;
    c._trackIndex = static_cast<std::uint32_t>(_tracked.size());
    // The all-ones version marks the collider as not yet synced, so the next full pass in Sync
    // picks it up.
    _tracked.push_back({c.transform(), ~0ull, &c});
}

void PhysicsScene::Untrack(Collider& c) {
    if (c._trackIndex == ~0u) return;
    const std::uint32_t i = c._trackIndex;
    // Removal moves the last element into the gap, so the order of the list is not kept. When c is
    // itself the last, the next lines write its index back, which is why c is marked untracked
    // only at the end.
    _tracked[i] = _tracked.back();
    _tracked[i].collider->_trackIndex = i;
    _tracked.pop_back();
    c._trackIndex = ~0u;
}

void PhysicsScene::Depart(Collider& c) {
    Untrack(c);
    const auto index = static_cast<std::uint32_t>(c._userId);
    if (FromUserId(c._userId) != &c) return;
    Entry& e = _entries[index];
    // The shared references keep the collider and its object in memory until Step has delivered
    // the exits and clears the entry.
    e.keep = SharedFrom(static_cast<Object*>(&c));
    if (GameObject* obj = c.gameObject()) e.keepObject = SharedFrom(static_cast<Object*>(obj));
    _departed.push_back(index);
}

void PhysicsScene::Forget(Collider& c) {
    Untrack(c);
    const auto index = static_cast<std::uint32_t>(c._userId);
    if (FromUserId(c._userId) != &c) return;
    // Clearing the pointer makes Deliver drop pending events for this id at once, but the slot
    // waits in the departed list and is not reused before a step frees it.
    _entries[index].collider = nullptr;
    _departed.push_back(index);
}

void PhysicsScene::Sync() {
    const std::uint64_t poses = Transform::anyPoseVersion();
    // Two counters decide the cheap exit: any transform pose change, or any body added or removed.
    // The second matters because a collider's attached body can change without anything moving.
    if (poses == _syncedPoseVersion && _bodyVersion == _syncedBodyVersion) return;
    _syncedPoseVersion = poses;
    _syncedBodyVersion = _bodyVersion;
    // Syncing never moves a transform, so one pass sees every change made before it.
    for (Tracked& t : _tracked) {
        const std::uint64_t v = t.transform->poseVersion();
        if (v == t.version && t.collider->_bodyVersion == _bodyVersion) continue;
        t.version = v;
        t.collider->Sync();
    }
}

void PhysicsScene::Track2D(Collider2D& c) {
    if (c._trackIndex != ~0u) return;
    c._trackIndex = static_cast<std::uint32_t>(_tracked2D.size());
    _tracked2D.push_back(&c);
}

void PhysicsScene::Untrack2D(Collider2D& c) {
    if (c._trackIndex == ~0u) return;
    const std::uint32_t i = c._trackIndex;
    _tracked2D[i] = _tracked2D.back();
    _tracked2D[i]->_trackIndex = i;
    _tracked2D.pop_back();
    c._trackIndex = ~0u;
}

void PhysicsScene::Sync2D() {
    for (Collider2D* c : _tracked2D) c->Sync();
}

void PhysicsScene::AddBody(Rigidbody& body) {
    GameObject* obj = body.gameObject();
    // Pooled robots register again at every landing: a node kept from an earlier removal serves.
    bool added;
    // A spare node is used only when the object has no body yet, so the insert cannot fail and
    // lose the node. A duplicate falls through to emplace, which leaves the first body in place.
    if (!_spareNodes.empty() && !_bodyOf.contains(obj)) {
        auto node = std::move(_spareNodes.back());
        _spareNodes.pop_back();
        node.key() = obj;
        node.mapped() = &body;
        added = _bodyOf.insert(std::move(node)).inserted;
    } else {
        added = _bodyOf.emplace(obj, &body).second;
    }
    if (!added) {
        Debug::LogError("'" + obj->name() + "' already has a Rigidbody; the second one is ignored");
        return;
    }
    body._registered = true;
    _bodies.push_back(&body);
    ++_bodyVersion;
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
    // A body refused as a duplicate was never registered, so removing it must not take out the
    // first body's map entry.
    if (!body._registered) return;
    body._registered = false;
    if (auto node = _bodyOf.extract(body.gameObject())) _spareNodes.push_back(std::move(node));
    std::erase(_bodies, &body);
    ++_bodyVersion;
}

Rigidbody* PhysicsScene::BodyAbove(const Transform& transform) const {
    if (_bodyOf.empty()) return nullptr;
    // The search starts at the transform itself, so a body on the same object wins over one on a
    // parent.
    for (const Transform* t = &transform; t; t = t->parent()) {
        const auto it = _bodyOf.find(t->gameObject());
        if (it != _bodyOf.end()) return it->second;
    }
    return nullptr;
}

void PhysicsScene::Step() {
    const float dt = Time::fixedDeltaTime();
    // A body moved by a callback below joins the list for the next step, not this one.
    _stepBodies.assign(_bodies.begin(), _bodies.end());
    for (Rigidbody* b : _stepBodies)
        if (b->_registered) b->Integrate(dt);
    _stepBodies.clear();

    // The step also takes up layer changes, which do not move the transform.
    for (Tracked& t : _tracked)
        if (t.collider->gameObject()->layer() != _world.Settings(t.collider->_shape).layer) t.version = ~0ull;
    // No recorded version matches this value, so Sync cannot take its early exit and visits the
    // colliders marked above.
    _syncedPoseVersion = ~0ull;
    Sync();

    // Colliders destroyed from here on keep their entries until the step after.
    _departing.swap(_departed);  // both buffers keep their capacity
    const auto events = _world.Step();
    // Delivery runs from the scene's own copy, since callbacks may change the world while the
    // events are being walked.
    _events.assign(events.begin(), events.end());
    for (const TriggerEvent& e : _events) Deliver(e);
    for (std::uint32_t index : _departing) {
        Entry& e = _entries[index];
        // Cleared before the references are released: a collider destroyed by the release no
        // longer resolves to this entry, so Forget cannot queue the index a second time.
        e.collider = nullptr;
        e.keep.reset();
        e.keepObject.reset();
        // Ids handed out earlier stop resolving from here. On wrap-around 4294967295 becomes 0 and
        // is moved on to 1.
        if (++e.generation == 0) e.generation = 1;
        _freeEntries.push_back(index);
    }
    _departing.clear();
}

void PhysicsScene::Deliver(const TriggerEvent& e) {
    Collider* a = FromUserId(e.firstUserId);
    Collider* b = FromUserId(e.secondUserId);
    if (!a || !b) return;
    // Both stay alive through the calls, even if a callback destroys one at once.
    const auto keepA = SharedFrom(static_cast<Object*>(a));
    const auto keepB = SharedFrom(static_cast<Object*>(b));
    const auto keepObjA = SharedFrom(static_cast<Object*>(a->gameObject()));
    const auto keepObjB = SharedFrom(static_cast<Object*>(b->gameObject()));
    const bool enter = e.phase == TriggerPhase::Enter;
    const auto send = [enter](Collider& self, Collider& other) {
        GameObject* obj = self.gameObject();
        // Only the receiving side is checked. The object of a destroyed collider gets no call,
        // while the other side still hears of the exit.
        if (obj == nullptr || obj->IsDestroyed() || !obj->activeInHierarchy()) return;
        for (Script* s : obj->GetComponents<Script>()) {
            // Tested just before each call, because an earlier callback may have disabled this
            // script.
            if (!s->isActiveAndEnabled()) continue;
            if (enter)
                Guarded(*s, "OnTriggerEnter", [&] { s->OnTriggerEnter(other); });
            else
                Guarded(*s, "OnTriggerExit", [&] { s->OnTriggerExit(other); });
        }
    };
    send(*a, *b);
    send(*b, *a);
}

void PhysicsScene::Reset() {
    ++_epoch;
    // Departed colliders are released below; they must find nothing of theirs to undo.
    for (Tracked& t : _tracked) t.collider->_trackIndex = ~0u;
    for (Collider2D* c : _tracked2D) c->_trackIndex = ~0u;
    for (Rigidbody* b : _bodies) b->_registered = false;
    _tracked.clear();
    _tracked2D.clear();
    _bodies.clear();
    _bodyOf.clear();
    _spareNodes.clear();
    // The entries are moved out first, so colliders destroyed when the local list is cleared look
    // themselves up in an empty table and queue nothing.
    auto entries = std::move(_entries);
    _entries.clear();
    _freeEntries.clear();
    _departed.clear();
    _departing.clear();
    entries.clear();
    _world = CollisionWorld();
    _world2D = CollisionWorld2D();
    _bodyVersion = 1;
    _syncedPoseVersion = ~0ull;
    // Differs from the body version set above, so the first Sync after a reset does a full pass.
    _syncedBodyVersion = 0;
    _events.clear();
}

}  // namespace platform
