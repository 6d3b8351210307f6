#pragma once
// Object templates built in code, and Instantiate.

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;

/// A template for scene objects: the root's name, layer, scale, rotation and active flag, and a
/// builder that adds the root's components and children. Awake and OnEnable of everything the
/// builder makes run after it returns, so it may set fields first.
class Prefab : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : Object(std::move(name)), builder(std::move(builder)) {}

    int layer = 0;
    glm::vec3 localScale{1.0f};
    glm::quat localRotation{1, 0, 0, 0};
    bool active = true;
    Builder builder;
};

/// A fresh tree from the template, named "<name>(Clone)", under `parent` (null: a root object).
/// The template's local pose is kept relative to the parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// As above, placed at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
/// Instantiates and returns the root's component of type T; null (with the object kept) if absent.
template <class T>
T* InstantiateAs(const Prefab& prefab, Transform* parent = nullptr);

/// Runs `build` with lifecycle calls held back until it returns (nested builds wait for the outermost).
void BuildObjects(const std::function<void()>& build);

}  // namespace platform

#include "platform/scene/game_object.h"

template <class T>
T* platform::InstantiateAs(const Prefab& prefab, Transform* parent) {
    GameObject* obj = Instantiate(prefab, parent);
    return obj ? obj->GetComponent<T>() : nullptr;
}
