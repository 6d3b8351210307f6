/*
 * Builds object trees between BeginBuild and EndBuild on the World, so that lifecycle calls wait
 * until the builder is done. Both Instantiate overloads go through Make, which applies the
 * template's settings to a new root and then runs its builder.
 */
#include "platform/scene/prefab.h"

#include "platform/app/debug.h"
#include "platform/scene/world.h"

namespace platform {

void BuildObjects(const std::function<void()>& build) {
    World& world = World::Get();
    world.BeginBuild();
    try {
        build();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception while building objects: ") + e.what());
    } catch (...) {
        // The build must still end, or no object would wake again.
        Debug::LogError("Exception while building objects: unknown exception");
    }
    world.EndBuild();
}

namespace {

GameObject* Make(const Prefab& prefab, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    // If something throws after Create, BuildObjects logs it and the partly built object is still
    // returned.
    GameObject* obj = nullptr;
    BuildObjects([&] {
        obj = GameObject::Create(prefab.name() + "(Clone)");
        obj->SetLayer(prefab.layer);
        Transform& t = obj->transform();
        t.SetLocalScale(prefab.localScale);
        t.SetLocalRotation(prefab.localRotation);
        // Parenting comes before the world pose: false keeps the local pose, so a position set
        // earlier would shift with the parent.
        if (parent) t.SetParent(parent, false);
        if (position) t.SetPosition(*position);
        if (rotation) t.SetRotation(*rotation);
        if (!prefab.active) obj->SetActive(false);
        if (prefab.builder) prefab.builder(*obj);
    });
    return obj;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Make(prefab, parent, nullptr, nullptr); }

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    return Make(prefab, parent, &position, &rotation);
}

}  // namespace platform
