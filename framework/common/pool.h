#pragma once
// A pool of scene objects for any number of templates. It remembers which template each object
// it hands out came from, so Unspawn(obj) needs no more than the object.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"

namespace Quorvel::Common {

class Pool : public platform::Object {
public:
    using Template = std::shared_ptr<const platform::Prefab>;

    /// Makes the empty object "pool_root_<name>" in the current scene; free objects wait under it.
    explicit Pool(std::string name);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// A free object of the template (a new one when none is left), moved under `parent` (null:
    /// the scene's top level) at the local position and rotation, activated. Null without a template.
    platform::GameObject* Spawn(const Template& prefab, platform::Transform* parent, const glm::vec3& position,
                                const glm::quat& rotation);
    /// The shorter forms: no parent, position zero, the template's own rotation.
    platform::GameObject* Spawn(const Template& prefab);
    platform::GameObject* Spawn(const Template& prefab, platform::Transform* parent);
    platform::GameObject* Spawn(const Template& prefab, const glm::vec3& position);
    platform::GameObject* Spawn(const Template& prefab, platform::Transform* parent, const glm::vec3& position);
    platform::GameObject* Spawn(const Template& prefab, const glm::vec3& position, const glm::quat& rotation);

    /// Makes `obj` a free object of `prefab`: under the root, inactive. Nothing while quitting.
    void Unspawn(platform::GameObject* obj, const Template& prefab);
    /// Back to the template it was spawned from; an object this pool did not spawn is destroyed
    /// with a warning.
    void Unspawn(platform::GameObject* obj);
    /// Unspawns every object in use, in the order they were spawned.
    void UnspawnAll();
    /// Destroys the root and with it every free object; objects in use are left where they are.
    void Dispose();

    /// The root object; empty once disposed or once its scene is gone.
    platform::GameObject* root() const { return _root.get(); }
    /// True while `obj` is out of this pool and in use.
    bool IsSpawned(const platform::GameObject* obj) const;

private:
    struct FreeList {
        Template prefab;
        std::deque<platform::Ref<platform::GameObject>> objects;
    };
    struct SpawnRecord {
        platform::Ref<platform::GameObject> obj;
        Template prefab;
        std::uint64_t order = 0;
    };

    platform::Ref<platform::GameObject> _root;
    std::unordered_map<const platform::Prefab*, FreeList> _pooledObjects;
    // Keyed by address; the record's weak reference keeps that address from being reused.
    std::unordered_map<const platform::GameObject*, SpawnRecord> _spawnedObjects;
    std::uint64_t _nextOrder = 0;
};

}  // namespace Quorvel::Common
