/*
 * Lays out the active RectTransform children every frame in child order, keeping each row's
 * horizontal anchors and replacing its vertical ones.
 */
#include "game/scene/row_stack.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Sources {

void RowStack::LateUpdate() {
    int slot = 0;
    for (platform::Transform* child : transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        auto* row = dynamic_cast<platform::RectTransform*>(child);
        if (row == nullptr) continue;
        // With the defaults, slot 1 spans 0.51 to 0.74.
        const float y1 = m_top - float(slot) * (m_rowHeight + m_gap);
        const glm::vec2 min{row->anchorMin().x, y1 - m_rowHeight}, max{row->anchorMax().x, y1};
        // A settled list writes no anchors.
        if (row->anchorMin() != min || row->anchorMax() != max) row->SetAnchors(min, max);
        ++slot;
    }
}

}  // namespace Sources
