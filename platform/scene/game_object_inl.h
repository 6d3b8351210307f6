/*
 * Creates objects and components, and searches for them by type. Creation attaches a component to
 * its owner before the World adopts the object or refreshes the component, so owner and indices
 * are set by then. Searches test with dynamic_cast, so asking for a base type also finds derived
 * ones, and they skip components already destroyed. The ancestor and scene-wide searches reuse the
 * per-object ones, while the subtree search recurses with its own loop.
 */
#pragma once
// Template members of GameObject and Component; included by game_object.h only.

#include "platform/scene/world.h"

namespace platform {

template <class TTransform>
GameObject* GameObject::Create(std::string name) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "Create<T>: T must be Transform or derive from it");
    auto obj = std::make_shared<GameObject>(Key{}, std::move(name));
    auto transform = std::make_shared<TTransform>();
    // The raw pointer is taken before the move; ownership goes to _components through Attach.
    obj->_transform = transform.get();
    obj->Attach(std::move(transform));
    return World::Get().Adopt(std::move(obj));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from platform::Component");
    static_assert(!std::is_base_of_v<Transform, T>, "every object has a Transform; use GameObject::Create<T>() for another kind");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    // Attach has taken the shared pointer, so the raw one carries on from here.
    World::Get().Refresh(*raw);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
    for (const auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object ends the search for its whole branch, as nothing below it can be active
    // in the hierarchy.
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : _transform->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        // The return inside the loop above leaves only the child's own call; this check also keeps
        // the remaining siblings from being searched once a match is in the list.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object and ignores active state, so a component on an inactive ancestor is
    // found too.
    for (Transform* t = _transform; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    // A component not yet attached has no owner and gets null.
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject ? _gameObject->GetComponents<T>() : std::vector<T*>{};
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World::Get().ForEachObject([&](GameObject& obj) {
        if (!includeInactive && !obj.activeInHierarchy()) return true;
        for (T* t : obj.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::Get().ForEachObject([&](GameObject& obj) {
        if (!includeInactive && !obj.activeInHierarchy()) return true;
        // An object without a T leaves found null, which keeps the walk going.
        found = obj.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

}  // namespace platform
