#include "framework/common/pool.h"

#include <algorithm>
#include <vector>

#include "framework/core/game.h"
#include "platform/app/debug.h"
#include "platform/frame/engine.h"

using platform::GameObject;
using platform::Ref;
using platform::Transform;

namespace Quorvel::Common {
namespace {

// The engine stops running as the quit begins, before objects are torn down; objects that hand
// themselves back from OnDisable then must not be moved under a root that may already be gone.
// The framework's quitting flag; an engine that no longer runs counts too (pools used without the core).
bool Quitting() { return Quorvel::Game::State().Quitting || !platform::Engine::Get().isRunning(); }

// A pending destroy would take the object from whoever spawned it at the end of the frame.
GameObject* Live(const Ref<GameObject>& ref) {
    GameObject* obj = ref.get();
    return obj != nullptr && !obj->isDestroyPending() ? obj : nullptr;
}

}  // namespace

Pool::Pool(std::string name) : Object(name) { _root = Ref<GameObject>(GameObject::Create("pool_root_" + name)); }

GameObject* Pool::Spawn(const Template& prefab, Transform* parent, const glm::vec3& position, const glm::quat& rotation) {
    if (!prefab) {
        platform::Debug::LogError("[Pool] " + name() + ": Spawn without a template");
        return nullptr;
    }
    FreeList& list = _pooledObjects[prefab.get()];
    if (!list.prefab) list.prefab = prefab;
    GameObject* obj = nullptr;
    while (obj == nullptr && !list.objects.empty()) {
        obj = Live(list.objects.front());
        list.objects.pop_front();
    }
    if (obj == nullptr) obj = platform::Instantiate(*prefab);
    if (obj == nullptr) return nullptr;
    Transform& t = obj->transform();
    t.SetParent(parent, false);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    obj->SetActive(true);
    _spawnedObjects[obj] = SpawnRecord{Ref<GameObject>(obj), prefab, _nextOrder++};
    return obj;
}

GameObject* Pool::Spawn(const Template& prefab) { return Spawn(prefab, nullptr, glm::vec3(0.0f)); }

GameObject* Pool::Spawn(const Template& prefab, Transform* parent) { return Spawn(prefab, parent, glm::vec3(0.0f)); }

GameObject* Pool::Spawn(const Template& prefab, const glm::vec3& position) { return Spawn(prefab, nullptr, position); }

GameObject* Pool::Spawn(const Template& prefab, Transform* parent, const glm::vec3& position) {
    return Spawn(prefab, parent, position, prefab ? prefab->localRotation : glm::quat(1, 0, 0, 0));
}

GameObject* Pool::Spawn(const Template& prefab, const glm::vec3& position, const glm::quat& rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}

void Pool::Unspawn(GameObject* obj, const Template& prefab) {
    if (Quitting()) return;
    if (obj == nullptr || !prefab) {
        platform::Debug::LogError("[Pool] " + name() + ": Unspawn without an object or a template");
        return;
    }
    FreeList& list = _pooledObjects[prefab.get()];
    if (!list.prefab) list.prefab = prefab;
    // Handing the same object back twice must not let two later spawns share it.
    const bool listed = std::any_of(list.objects.begin(), list.objects.end(),
                                    [&](const Ref<GameObject>& ref) { return ref.get() == obj; });
    if (!listed) list.objects.emplace_back(obj);
    _spawnedObjects.erase(obj);
    obj->transform().SetParent(_root ? &_root->transform() : nullptr, false);
    obj->SetActive(false);
}

void Pool::Unspawn(GameObject* obj) {
    if (obj == nullptr) {
        platform::Debug::LogError("[Pool] " + name() + ": Unspawn without an object");
        return;
    }
    auto it = _spawnedObjects.find(obj);
    if (it != _spawnedObjects.end() && it->second.obj.get() == obj) {
        Template prefab = it->second.prefab;
        Unspawn(obj, prefab);
        return;
    }
    platform::Debug::LogWarning("[Pool] Destroy object: " + obj->name());
    platform::Destroy(obj);
}

void Pool::UnspawnAll() {
    std::vector<SpawnRecord> records;
    records.reserve(_spawnedObjects.size());
    for (const auto& [key, record] : _spawnedObjects) records.push_back(record);
    std::sort(records.begin(), records.end(), [](const SpawnRecord& a, const SpawnRecord& b) { return a.order < b.order; });
    for (const SpawnRecord& record : records) {
        if (GameObject* obj = record.obj.get())
            Unspawn(obj, record.prefab);
    }
    // Objects destroyed by someone else while in use leave nothing to hand back.
    std::erase_if(_spawnedObjects, [](const auto& entry) { return entry.second.obj.get() == nullptr; });
}

void Pool::Dispose() {
    if (GameObject* root = _root.get()) platform::Destroy(root);
    _root.reset();
    _pooledObjects.clear();
}

bool Pool::IsSpawned(const GameObject* obj) const {
    auto it = _spawnedObjects.find(obj);
    return it != _spawnedObjects.end() && it->second.obj.get() == obj;
}

}  // namespace Quorvel::Common
