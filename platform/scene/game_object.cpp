/*
 * Wires components into their object and leaves the rest of an object's life to the World
 * singleton: activation changes, destruction requests and the search by name all pass through it.
 * Scene membership is read from the root of a tree, so both asking for it and changing it climb
 * there first.
 */
#include "platform/scene/game_object.h"

#include "platform/app/debug.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/script.h"
#include "platform/scene/world.h"

namespace platform {

void GameObject::Attach(std::shared_ptr<Component> component) {
    World& world = World::Get();
    component->_gameObject = this;
    component->_creationIndex = world._nextCreationIndex++;
    if (auto* script = dynamic_cast<Script*>(component.get())) {
        // The slot is the list's size before the push, so it names this script's own entry: with
        // three scripts present the new one gets slot 3. Its live bit starts cleared.
        script->_dispatchIndex = world._scripts.size();
        world._scripts.push_back(script);
        world.SetLiveBit(script->_dispatchIndex, false);
    }
    _components.push_back(std::move(component));
}

GameObject::GameObject(Key, std::string name) : Object(std::move(name)) {}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject& obj) {
        // Returning false after a match ends the walk, so of several objects with one name the
        // first visited wins.
        if (obj._activeInHierarchy && obj.name() == name) found = &obj;
        return found == nullptr;
    });
    return found;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be between 0 and 31; '" + name() + "' keeps layer " + std::to_string(_layer));
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    _activeSelf = active;
    World::Get().PropagateActive(*this);
}

void GameObject::OnParentChanged() {
    World::Get().PropagateActive(*this);
    std::vector<Transform*> stack{_transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->OnHierarchyChanged();
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

Scene GameObject::scene() const {
    // root() is not const, hence the cast; a root object answers from its own handle.
    const GameObject* root = _transform->parent() ? const_cast<Transform*>(_transform)->root()->gameObject() : this;
    return SceneManager::SceneFromHandle(root->_sceneHandle);
}

void Destroy(GameObject* obj) {
    if (obj) World::Get().QueueDestroy(*obj);
}

void Destroy(Component* component) {
    if (component) World::Get().QueueDestroy(*component);
}

void DestroyImmediate(GameObject* obj) {
    if (obj) World::Get().DestroyNow(*obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    obj->transform().root()->gameObject()->_sceneHandle = World::kDontDestroyOnLoadScene;
}

}  // namespace platform
