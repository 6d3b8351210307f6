#pragma once
// Scene objects: a name, a layer, an active flag, a Transform and components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace platform {

class GameObject : public Object {
public:
    /// A new root object in the active scene (or the scene being built), active.
    /// The engine owns it; the pointer stays valid until it is destroyed at the end of a frame.
    template <class TTransform = Transform>
    static GameObject* Create(std::string name = "GameObject");

    /// The first active object with this name, in creation order; null when none.
    static GameObject* Find(std::string_view name);

    Transform& transform() const { return *_transform; }
    int layer() const { return _layer; }
    /// 0..31; values outside are refused with an error.
    void SetLayer(int layer);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    /// Rises with creation among the live objects, as Find and the frame phases visit them.
    std::size_t creationOrder() const { return _worldIndex; }

    bool activeSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active; false once destruction has begun.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Calls OnEnable/OnDisable down the tree now, parent first, in component creation order.
    void SetActive(bool active);

    /// Adds and returns a new component. On an object active in the hierarchy, its Awake and
    /// OnEnable run before this returns (unless a prefab or scene is being built: then after).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Calls f(T&) for each live component of type T, in order, without building a list.
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    /// This object's and its descendants', depth first, parent before children.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }
    Scene scene() const;
    /// True once Destroy has been asked for (it takes effect at the end of the frame).
    bool isDestroyPending() const { return _destroyPending; }

    std::string ToString() const override { return name(); }

private:
    friend class World;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    struct Key {};

public:
    GameObject(Key, std::string name);

private:
    void Attach(std::shared_ptr<Component> component);
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Transform* _transform = nullptr;
    std::vector<std::shared_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    int _sceneHandle = 0;
    std::size_t _worldIndex = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _destroying = false;
};

/// Asks for the object (with its children) to be destroyed at the end of this frame.
void Destroy(GameObject* obj);
/// Asks for the component to be removed at the end of this frame. The Transform cannot be.
void Destroy(Component* component);
/// Destroys at once, calling OnDisable and OnDestroy now. For hosts and tools, not for scripts.
void DestroyImmediate(GameObject* obj);
/// Keeps the object's root (and its tree) across scene loads.
void DontDestroyOnLoad(GameObject* obj);

/// The first live component of type T on an active object, in creation order; null when none.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace platform

#include "platform/scene/game_object_inl.h"
