/*
 * Picks a random material whenever the object is enabled; without a renderer or materials the
 * present look stays.
 */
#include "game/enemies/enemy_skin.h"

#include "framework/common/list_extensions.h"
#include "platform/render/mesh_renderer.h"

namespace Sources {

void EnemySkin::OnEnable() {
    platform::MeshRenderer* drawing = m_meshRenderer.get();
    if (drawing == nullptr || m_materials.empty()) return;
    drawing->SetMaterial(Quorvel::ListExtensions::GetRandom(m_materials));
}

}  // namespace Sources
