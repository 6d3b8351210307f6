/*
 * Copies the source's world pose, plus offsets, onto its object in each late update.
 */
#include "game/player/transfrom_copy.h"

#include "platform/scene/transform.h"

namespace Sources {

void TransfromCopy::Awake() {
    if (m_cachedTransform == nullptr) m_cachedTransform = transform();
}

void TransfromCopy::LateUpdate() {
    platform::Transform* source = m_source.get();
    if (source == nullptr) return;
    // The position offset is added along world axes and does not turn with the source.
    m_cachedTransform->SetPositionAndRotation(source->position() + m_positionOffset,
                                              platform::EulerToQuat(source->eulerAngles() + m_eulerAnglesOffset));
}

}  // namespace Sources
