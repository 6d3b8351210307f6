/*
 * Supplies the shared groundwork for building models: part poses, a mesh cache, materials, scene
 * objects and repeatable noise. Model builds on Empty and adds the renderer; the other helpers
 * stand alone, and only Shared keeps state between calls.
 */
#include "game/scene/model_kit.h"

#include <cstdint>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace Sources::ModelKit {

// Each glm call multiplies on the right, so a vertex meets the steps in reverse: with scale 2, yaw
// 90 and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (5, 0,
// -2).
glm::mat4 At(glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1), position);
    m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
    return glm::scale(m, scale);
}

std::shared_ptr<platform::Mesh> Shared(const std::string& key, const std::function<std::shared_ptr<platform::Mesh>()>& make) {
    static std::unordered_map<std::string, std::shared_ptr<platform::Mesh>> built;
    // References into an unordered_map survive rehashing, so `make` may itself call Shared with
    // another key. A null result is not kept as final: the next call tries again.
    auto& mesh = built[key];
    if (!mesh) mesh = make();
    return mesh;
}

std::shared_ptr<platform::Material> Lit(const std::string& name, glm::vec4 color) {
    return std::make_shared<platform::Material>(name, color);
}

platform::GameObject* Empty(const std::string& name, glm::vec3 localPosition, platform::Transform* parent) {
    platform::GameObject* obj = platform::GameObject::Create(name);
    if (parent != nullptr) obj->transform().SetParent(parent, false);
    obj->transform().SetLocalPosition(localPosition);
    return obj;
}

platform::GameObject* Model(const std::string& name, std::shared_ptr<platform::Mesh> mesh,
                            std::shared_ptr<platform::Material> material, glm::vec3 localPosition,
                            platform::Transform* parent) {
    platform::GameObject* obj = Empty(name, localPosition, parent);
    auto* r = obj->AddComponent<platform::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(material));
    return obj;
}

float Hash01(int a, int b) {
    // Unsigned arithmetic, so overflow wraps by definition and negative inputs are fine.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8da6b343u ^ static_cast<std::uint32_t>(b) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, so the largest result stays just below 1 instead
    // of rounding up to it.
    return float(h & 0xffffffu) / float(0x1000000);
}

}  // namespace Sources::ModelKit
