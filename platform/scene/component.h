#pragma once
// Components: the pieces scene objects are made of. `Behaviour` adds the enabled flag.

#include <cstdint>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    /// The object this component is attached to; never null while the component lives.
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    /// The first component of type T on the same object, or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

    /// True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return _live; }
    /// True once Awake has run.
    bool isAwake() const { return _awoken; }
    /// Position in creation order; phases call components in this order.
    std::uint64_t creationIndex() const { return _creationIndex; }

    std::string ToString() const override;

protected:
    /// When the component is created on an active object, or at its object's first activation.
    /// Other components added in the same build step already exist.
    virtual void Awake() {}
    /// Each time the component becomes enabled on an object active in the hierarchy.
    virtual void OnEnable() {}
    /// Each time it stops being so, including just before it is destroyed.
    virtual void OnDisable() {}
    /// Once, when destroyed; only if Awake ran.
    virtual void OnDestroy() {}

    /// The enabled flag as the lifecycle sees it; components without one are always enabled.
    virtual bool EnabledFlag() const { return true; }

private:
    friend class World;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    std::uint64_t _creationIndex = 0;
    bool _awoken = false;
    bool _live = false;
    bool _destroying = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    /// Turning it off calls OnDisable now, turning it on OnEnable now (on an active object).
    void SetEnabled(bool enabled);

protected:
    bool EnabledFlag() const override { return _enabled; }

private:
    bool _enabled = true;
};

}  // namespace platform
