#pragma once
// A pool of scene objects made from one template: an object is free while inactive and in use
// while active, so whatever deactivates itself has gone back to the pool.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/script.h"

class SceneObjectPool : public platform::Script {
public:
    enum class PoolLayerType : std::int32_t { None = 0, Prefab = 1, Root = 2 };

    // Set in the scene.
    /// Parent of the pooled objects; empty: they live at the scene's top level.
    platform::Ref<platform::Transform> _root;
    /// What the pool makes; without one the pool hands out nothing.
    std::shared_ptr<const platform::Prefab> _prefab;
    /// Objects made in advance by the warm-up.
    int _cacheCount = 0;
    PoolLayerType _layer = PoolLayerType::Root;
    /// New objects take the template's local scale (else one) and rotation (else none).
    bool _prefabScale = false;
    bool _prefabRotate = false;
    /// Every object the pool made, in order; may be filled in advance, entries may die.
    std::vector<platform::Ref<platform::GameObject>> _items;

    /// Deactivates every object and puts it back under the root.
    virtual void ReleaseAll();
    /// A free object, activated; a new one when all are in use. Null only without a template.
    virtual platform::GameObject* Get();
    /// As Get, moved under `parent` (null: the scene's top level), its local pose kept.
    virtual platform::GameObject* Get(platform::Transform* parent);
    /// The T of the object Get hands out; null when the template has no T (the object stays in use).
    template <class T>
    T* Get();
    template <class T>
    T* Get(platform::Transform* parent);

    bool initialized() const { return _initialized; }

protected:
    /// Fills the list up to the cache count, replaces dead entries, then releases all. Once.
    virtual void WarmUp();
    /// A new active object under the root with the configured layer, rotation and scale.
    virtual platform::GameObject* Create();

    void Start() override;

private:
    template <class T>
    T* ComponentOf(platform::GameObject* obj) const;
    void WarnMissing(const platform::GameObject& obj, const std::string& typeName) const;

    bool _initialized = false;
};

template <class T>
T* SceneObjectPool::Get() {
    return ComponentOf<T>(Get());
}

template <class T>
T* SceneObjectPool::Get(platform::Transform* parent) {
    return ComponentOf<T>(Get(parent));
}

template <class T>
T* SceneObjectPool::ComponentOf(platform::GameObject* obj) const {
    if (obj == nullptr) return nullptr;
    T* component = obj->GetComponent<T>();
    if (component == nullptr) WarnMissing(*obj, platform::detail::DotName(typeid(T)));
    return component;
}
