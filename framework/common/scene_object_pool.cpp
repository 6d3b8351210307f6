#include "framework/common/scene_object_pool.h"

#include <algorithm>
#include <string>

#include "platform/app/debug.h"

using platform::GameObject;
using platform::Transform;

namespace {

// An object whose destroy is already asked for would vanish at the end of the frame in the
// hands of whoever took it, so it counts as dead now.
GameObject* Live(const platform::Ref<GameObject>& ref) {
    GameObject* obj = ref.get();
    return obj != nullptr && !obj->isDestroyPending() ? obj : nullptr;
}

}  // namespace

void SceneObjectPool::Start() {
    if (!_initialized) WarmUp();
}

void SceneObjectPool::WarmUp() {
    _initialized = true;
    const std::size_t n = std::max(_items.size(), static_cast<std::size_t>(std::max(_cacheCount, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        if (i < _items.size() && Live(_items[i])) continue;
        GameObject* made = Create();
        // Without a template nothing can be made; dead entries stay to be retried by Get.
        if (made == nullptr) break;
        if (i < _items.size())
            _items[i] = platform::Ref<GameObject>(made);
        else
            _items.emplace_back(made);
    }
    ReleaseAll();
}

void SceneObjectPool::ReleaseAll() {
    Transform* root = _root.get();
    // Index loop: OnDisable of a pooled object may take another one from this pool.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        GameObject* obj = _items[i].get();
        if (obj == nullptr) continue;
        obj->SetActive(false);
        if (root != nullptr) obj->transform().SetParent(root, false);
    }
}

GameObject* SceneObjectPool::Get() {
    if (!_initialized) WarmUp();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        GameObject* obj = Live(_items[i]);
        if (obj == nullptr) {
            GameObject* made = Create();
            if (made != nullptr) _items[i] = platform::Ref<GameObject>(made);
            return made;
        }
        if (!obj->activeSelf()) {
            obj->SetActive(true);
            return obj;
        }
    }
    GameObject* made = Create();
    if (made != nullptr) _items.emplace_back(made);
    return made;
}

GameObject* SceneObjectPool::Get(Transform* parent) {
    GameObject* obj = Get();
    // Local pose kept: a pooled object's scale must not depend on the parent it last sat under.
    if (obj != nullptr) obj->transform().SetParent(parent, false);
    return obj;
}

GameObject* SceneObjectPool::Create() {
    if (!_prefab) {
        platform::Debug::LogError("[SceneObjectPool] " + gameObject()->name() + ": no template to make objects from");
        return nullptr;
    }
    Transform* root = _root.get();
    GameObject* obj = platform::Instantiate(*_prefab, root);
    if (obj == nullptr) return nullptr;
    if (root != nullptr && _layer == PoolLayerType::Root) obj->SetLayer(root->gameObject()->layer());
    if (_layer == PoolLayerType::Prefab) obj->SetLayer(_prefab->layer);
    Transform& t = obj->transform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(_prefabRotate ? _prefab->localRotation : glm::quat(1, 0, 0, 0));
    t.SetLocalScale(_prefabScale ? _prefab->localScale : glm::vec3(1.0f));
    obj->SetActive(true);
    return obj;
}

void SceneObjectPool::WarnMissing(const GameObject& obj, const std::string& typeName) const {
    platform::Debug::LogWarning("[SceneObjectPool] " + gameObject()->name() + ": '" + obj.name() + "' has no component " +
                                typeName);
}
