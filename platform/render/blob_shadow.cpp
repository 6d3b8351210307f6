/*
 * Derives a round ground shadow from the object's bounds, trading opacity for width as the bottom
 * of the box rises above groundHeight. Enabling and disabling maintain the shared list that
 * enabledShadows returns.
 */
#include "platform/render/blob_shadow.h"

#include <algorithm>

#include "platform/render/enabled_components.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace platform {

BlobShadow::Footprint BlobShadow::footprint() const {
    const MeshRenderer* r = _renderer.get();
    if (!r) {
        // With no renderer found, this runs again on each call, so one added later is picked up.
        r = GetComponent<MeshRenderer>();
        if (r) _renderer = Ref<MeshRenderer>(const_cast<MeshRenderer*>(r));
    }
    Bounds box{transform()->position(), glm::vec3(0.0f)};
    if (r && r->mesh) box = r->worldBounds();
    const float size = radius > 0 ? radius : std::max(box.extents.x, box.extents.z);
    const float height = std::max(0.0f, box.min().y - groundHeight);
    // At height 4 with fadeHeight 8, rise is 0.5: the radius grows by a quarter and the opacity
    // halves.
    const float rise = fadeHeight > 0 ? std::clamp(height / fadeHeight, 0.0f, 1.0f) : 1.0f;
    Footprint f;
    f.center = {box.center.x, groundHeight, box.center.z};
    // Light spreads round a raised object: the shadow widens as it fades.
    f.radius = size * (1.0f + 0.5f * rise);
    f.opacity = std::clamp(opacity, 0.0f, 1.0f) * (1.0f - rise);
    return f;
}

const std::vector<BlobShadow*>& BlobShadow::enabledShadows() { return EnabledComponents<BlobShadow>::Get(); }

void BlobShadow::OnEnable() { EnabledComponents<BlobShadow>::Add(this); }
void BlobShadow::OnDisable() { EnabledComponents<BlobShadow>::Remove(this); }

}  // namespace platform
