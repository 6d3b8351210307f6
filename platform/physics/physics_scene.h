#pragma once
// The engine's physics state behind the components: the collision worlds, which collider owns
// which shape, the bodies, and the step run at the engine's physics phase. Internal to
// platform/physics; scripts use Physics, Physics2D and the components.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/collision_world.h"
#include "platform/physics/collision_world_2d.h"

namespace platform {

class Collider;
class Object;
class Collider2D;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsScene {
public:
    /// The one scene; its engine hooks are registered on first use.
    static PhysicsScene& Get();

    CollisionWorld& world() { return _world; }
    CollisionWorld2D& world2D() { return _world2D; }
    /// Bumped by every reset; components holding shapes of an older epoch leave them alone.
    std::uint32_t epoch() const { return _epoch; }

    // ---- colliders ----
    /// A user id naming the collider for the world until its exits are delivered.
    std::uint64_t Register(Collider& collider);
    /// Enabled colliders follow their transforms; the others keep their shape switched off.
    void Track(Collider& collider);
    void Untrack(Collider& collider);
    /// The collider is being destroyed: it (and its object) stays alive until its exits have gone out.
    void Depart(Collider& collider);
    /// The collider is gone without callbacks (a fresh engine): events for it are dropped.
    void Forget(Collider& collider);
    /// The collider a user id names; null once forgotten.
    Collider* FromUserId(std::uint64_t userId) const;

    /// Brings tracked colliders in line with their transforms. Cheap when no transform moved.
    void Sync();

    // ---- 2D colliders: few, so queries sync them all ----
    void Track2D(Collider2D& collider);
    void Untrack2D(Collider2D& collider);
    void Sync2D();

    // ---- bodies ----
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// The live body on this object or its nearest ancestor that has one; null when none.
    Rigidbody* BodyAbove(const Transform& transform) const;
    /// Bumped whenever a body comes or goes, so colliders look for theirs again.
    std::uint64_t bodyVersion() const { return _bodyVersion; }

    /// The physics step: moves bodies by their velocities, syncs, steps the world, then delivers
    /// trigger exits and enters to the live scripts of each collider's own object.
    void Step();
    /// Drops everything for a fresh engine.
    void Reset();

private:
    PhysicsScene();
    struct Entry {
        Collider* collider = nullptr;
        std::shared_ptr<Object> keep;  // set once departed: the collider and its object
        std::shared_ptr<Object> keepObject;
        std::uint32_t generation = 1;
    };
    struct Tracked {
        const Transform* transform;
        std::uint64_t version;
        Collider* collider;
    };
    void Deliver(const TriggerEvent& e);

    CollisionWorld _world;
    CollisionWorld2D _world2D;
    std::uint32_t _epoch = 1;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _freeEntries;
    std::vector<std::uint32_t> _departed;  // entries to free after the next step's exits
    std::vector<std::uint32_t> _departing;  // the step's own share of them; empty between steps
    std::vector<Tracked> _tracked;
    std::vector<Collider2D*> _tracked2D;
    std::vector<Rigidbody*> _bodies;  // creation order of enabling
    std::vector<Rigidbody*> _stepBodies;  // the bodies a step moves; empty between steps
    std::unordered_map<const GameObject*, Rigidbody*> _bodyOf;
    std::vector<std::unordered_map<const GameObject*, Rigidbody*>::node_type> _spareNodes;
    std::uint64_t _bodyVersion = 1;
    std::uint64_t _syncedPoseVersion = ~0ull;
    std::uint64_t _syncedBodyVersion = 0;
    std::vector<TriggerEvent> _events;
};

}  // namespace platform
