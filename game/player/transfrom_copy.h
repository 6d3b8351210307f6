#pragma once
// Keeps its object on another transform (the held axe on the hand), after every update.

#include <glm/vec3.hpp>

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace Sources {

class TransfromCopy : public platform::Script {
public:
    // Set in the scene.
    /// The transform to follow; empty: the object stays where it is.
    platform::Ref<platform::Transform> m_source;
    glm::vec3 m_positionOffset{0.0f};
    /// Added to the source's world Euler angles.
    glm::vec3 m_eulerAnglesOffset{0.0f};
    // Kept, not applied: nothing clamps an axis of the follower yet.
    float m_xPos = 0, m_yPos = 0, m_zPos = 0;
    bool m_constraintX = false, m_constraintY = false, m_constraintZ = false;
    platform::Transform* m_cachedTransform = nullptr;

    bool ConstraintX() const { return m_constraintX; }
    bool ConstraintY() const { return m_constraintY; }
    bool ConstraintZ() const { return m_constraintZ; }

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Sources
