/*
 * Looks up the object's transform on waking unless one is already set.
 */
#include "game/player/position_constrainter.h"
#include "platform/scene/transform.h"

namespace Sources {

void PositionConstrainter::Awake() {
    if (m_cachedTransform == nullptr) m_cachedTransform = transform();
}

}  // namespace Sources
