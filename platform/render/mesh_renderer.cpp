/*
 * Gives a renderer its private material on demand and its box in world space, and lists it in
 * EnabledComponents from OnEnable until OnDisable.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/enabled_components.h"
#include "platform/scene/transform.h"

namespace platform {

Material& MeshRenderer::OwnMaterial() {
    // SetMaterial clears this flag, so the next call after it clones the new material instead of
    // changing the shared one.
    if (!_ownsMaterial) {
        _material = _material ? _material->Clone() : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_material;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform()->position(), glm::vec3(0.0f)};
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

const std::vector<MeshRenderer*>& MeshRenderer::allEnabled() { return EnabledComponents<MeshRenderer>::Get(); }

void MeshRenderer::OnEnable() { EnabledComponents<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledComponents<MeshRenderer>::Remove(this); }

}  // namespace platform
