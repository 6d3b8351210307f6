#pragma once
// Holds what an axis of its object could be held to. The values are kept, not applied: nothing
// in the game clamps its objects yet.

#include "platform/scene/script.h"

namespace Sources {

class PositionConstrainter : public platform::Script {
public:
    float m_xPos = 0, m_yPos = 0, m_zPos = 0;
    bool m_constraintX = false, m_constraintY = false, m_constraintZ = false;
    platform::Transform* m_cachedTransform = nullptr;

protected:
    void Awake() override;
};

}  // namespace Sources
